#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs the tests under the sanitizers; any report fails the run.
#
#   tools/sanitize.sh                   both runs below
#   tools/sanitize.sh address [ctest]   the whole suite with AddressSanitizer,
#                                       LeakSanitizer and UndefinedBehaviorSanitizer
#                                       (build-asan); extra arguments go to ctest
#   tools/sanitize.sh thread            the sound tests with ThreadSanitizer
#                                       (build-tsan)
#
# Every program the tests start (the trainer, the stand-in game, the tools) is
# built with the same sanitizers, so their reports fail the test that ran them.
# Time limits of the tests are multiplied by TRAINER_TEST_TIMEOUT_SCALE (3):
# instrumented code runs a few times slower.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
tools/setup.sh
jobs=$(nproc)
# No session bus for the tests, as in ./test (which says why).
export DBUS_SESSION_BUS_ADDRESS=disabled:
werror=OFF
if [[ -n ${CI:-} ]]; then werror=ON; fi

run_address() {
  local build=${ASAN_BUILD_DIR:-build-asan}
  local flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DTRAINER_WERROR="$werror" -DTRAINER_TEST_TIMEOUT_SCALE=3 >/dev/null
  cmake --build "$build" -j"$jobs"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1"
  export LSAN_OPTIONS="suppressions=$root/tools/sanitizers/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  (cd "$build" && ctest --output-on-failure -j"$jobs" "$@")
}

run_thread() {
  local build=${TSAN_BUILD_DIR:-build-tsan}
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
    -DCMAKE_C_FLAGS="-O1 -g -fsanitize=thread" -DCMAKE_CXX_FLAGS="-O1 -g -fsanitize=thread" \
    -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
    -DTRAINER_WERROR="$werror" -DTRAINER_TEST_TIMEOUT_SCALE=5 >/dev/null
  cmake --build "$build" -j"$jobs" --target sound_riff_tests sound_playback_tests
  export TSAN_OPTIONS="suppressions=$root/tests/sound/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
  (cd "$build" && ctest --output-on-failure -j"$jobs" -L '^sound$')
}

case ${1:-all} in
  address) shift; run_address "$@" ;;
  thread) run_thread ;;
  all) run_address && run_thread ;;
  *) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
