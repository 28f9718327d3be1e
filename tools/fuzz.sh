#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one libFuzzer target for a while, from a seed corpus.
#
#   tools/fuzz.sh <name> [seconds]     run fuzz_<name> (default 60 s)
#   tools/fuzz.sh --list               the fuzzers there are
#   tools/fuzz.sh --tests [ctest -R]   run the unit tests under the same sanitizers
#   tools/fuzz.sh --all [seconds] [n]  run every fuzzer for that long (default
#                                      1800 s), n at a time (default 4), and
#                                      print a table of runs and CPU time
#
# Configures (once) a clang build in build-fuzz (FUZZ_BUILD_DIR overrides) with
# AddressSanitizer, UndefinedBehaviorSanitizer and coverage instrumentation for
# the whole tree, builds only what is asked for, and keeps the growing corpus
# in <build>/corpus/<name>. Seeds come from tests/fuzz/seeds/<name>/ and from
# the seed generator. Crashes are written to <build>/crashes/<name>/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD_DIR:-build-fuzz}
jobs=${FUZZ_BUILD_JOBS:-2}

configure() {
  if [[ ! -f $build/build.ninja ]]; then
    local flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
      -DTRAINER_BUILD_FUZZERS=ON >/dev/null
  fi
}

case ${1:-} in
  "" | -h | --help)
    sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
  --list)
    configure
    cmake --build "$build" --target help | sed -n 's/^\(fuzz_[a-z0-9_]*\):.*/\1/p' | grep -v '^fuzz_seeds$' | sed 's/^fuzz_//'
    exit 0
    ;;
  --tests)
    configure
    cmake --build "$build" --target values_tests format_tests -j"$jobs"
    cd "$build" && exec ctest --output-on-failure -R "${2:-.}"
    ;;
esac

if [[ $1 == --all ]]; then
  seconds=${2:-1800}
  parallel=${3:-4}
  configure
  names=$("$0" --list 2>/dev/null)
  cmake --build "$build" --target $(sed 's/^/fuzz_/' <<<"$names") fuzz_seeds -j"$jobs" >/dev/null
  logs=$build/logs
  mkdir -p "$logs"
  # Each fuzzer runs under /usr/bin/time so the table shows the CPU it really
  # got; all were built above, and builds in one folder must not overlap.
  export FUZZ_SCRIPT=$0 FUZZ_SECONDS=$seconds FUZZ_LOGS=$logs FUZZ_BUILT=1
  xargs -P "$parallel" -I{} bash -c \
    '/usr/bin/time -f "cpu_seconds=%U" -o "$FUZZ_LOGS/{}.time" "$FUZZ_SCRIPT" {} "$FUZZ_SECONDS" >"$FUZZ_LOGS/{}.log" 2>&1; echo "$?" >"$FUZZ_LOGS/{}.status"' \
    <<<"$names"
  printf '%-18s %8s %12s %8s %s\n' fuzzer seconds runs cpu_s outcome
  failed=0
  for name in $names; do
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log" | tail -1)
    total=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$logs/$name.log" | tail -1)
    cpu=$(sed -n 's/^cpu_seconds=//p' "$logs/$name.time" 2>/dev/null | tail -1)
    status=$(cat "$logs/$name.status")
    outcome="no finding"
    if [[ $status != 0 ]]; then outcome="FINDING (exit $status, see $logs/$name.log)"; failed=1; fi
    printf '%-18s %8s %12s %8s %s\n' "$name" "${total:-?}" "${runs:-?}" "${cpu:-?}" "$outcome"
  done
  exit "$failed"
fi

name=$1
seconds=${2:-60}
configure
if [[ -z ${FUZZ_BUILT:-} ]]; then cmake --build "$build" --target "fuzz_$name" fuzz_seeds -j"$jobs"; fi

corpus=$build/corpus/$name
seeds=$build/seeds/$name
crashes=$build/crashes/$name
mkdir -p "$corpus" "$crashes"
rm -rf "$seeds"
"$build/tests/fuzz/fuzz_seeds" "$name" "$seeds"
extra=()
if [[ -d tests/fuzz/seeds/$name ]]; then extra+=("tests/fuzz/seeds/$name"); fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-allocator_may_return_null=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$build/tests/fuzz/fuzz_$name" "$corpus" "$seeds" "${extra[@]}" \
  -max_total_time="$seconds" -artifact_prefix="$crashes/" -print_final_stats=1 -rss_limit_mb=2048
