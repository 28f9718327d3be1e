#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds the tree (after installing what it needs):
#   tools/build.sh             everything: the program, the tests and benchmarks (./test)
#   tools/build.sh --program   the trainer, its guide and the stand-in game only (./run)
#   tools/build.sh --package   what the Debian package holds (./run --package)
# BUILD_DIR picks the build folder (default: build); under CI warnings are
# errors. The build's progress and errors are shown; nothing is printed when
# everything is up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
what=${1:-}
werror=OFF
if [[ -n ${CI:-} ]]; then werror=ON; fi

case "$what" in
  "")
    tools/setup.sh
    targets=()
    # The tests are switched on here even in a folder ./run configured first.
    configure=(-DTRAINER_BUILD_TESTS=ON)
    ;;
  --program | --package)
    tools/setup.sh --program
    targets=(veldaran3-trainer stand_in_game trainer_guide)
    if [[ $what == --package ]]; then targets=(trainer_installable); fi
    # A folder configured before keeps its choice (./test's folder has the
    # tests switched on); a new one builds without them, so that none of the
    # test libraries is needed.
    configure=()
    [[ -f $build/CMakeCache.txt ]] || configure=(-DTRAINER_BUILD_TESTS=OFF)
    ;;
  *) echo "usage: tools/build.sh [--program | --package]" >&2; exit 2 ;;
esac

# Configuring: its errors on stderr, its report only when it fails.
if [[ ! -f $build/CMakeCache.txt || ${#configure[@]} -gt 0 ]]; then
  log=$(mktemp)
  if ! cmake -S . -B "$build" -G Ninja -DTRAINER_WERROR="$werror" "${configure[@]}" >"$log"; then
    cat "$log" >&2
    rm -f "$log"
    echo "build: configuring $build failed" >&2
    exit 1
  fi
  rm -f "$log"
fi

build_command=(cmake --build "$build" -j"$(nproc)")
if ((${#targets[@]})); then build_command+=(--target "${targets[@]}"); fi
# Ninja's progress lines and the compiler's messages, as they come; the two
# lines of a build with nothing to do (its look at the source folders for new
# files, and "no work to do") are left out.
set +e
"${build_command[@]}" 2>&1 |
  grep -Ev --line-buffered '^(ninja: no work to do\.|\[0/[0-9]+\] Re-checking globbed directories\.\.\.)$'
status=${PIPESTATUS[0]}
set -e
if ((status != 0)); then
  echo "build: building in $build failed (the compiler's messages are above)" >&2
  exit "$status"
fi
