#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the trainer's Windows part with mingw-w64 (every library that needs
# neither a toolkit nor more of the operating system than platform/windows/
# supplies, and their tests) and runs its tests under Wine through CTest.
#   tools/windows_tests.sh [ctest arguments]
# WINDOWS_BUILD_DIR picks the build folder (default: build-windows); under CI
# warnings are errors. ./test runs this after the Linux suite.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${WINDOWS_BUILD_DIR:-build-windows}
werror=OFF
if [[ -n ${CI:-} ]]; then werror=ON; fi
tools/setup.sh

if [[ ! -f $build/CMakeCache.txt ]]; then
  log=$(mktemp)
  if ! cmake -S . -B "$build" -G Ninja --toolchain "$PWD/cmake/mingw-w64-x86_64.cmake" \
      -DTRAINER_PLATFORM=windows -DTRAINER_TOOLKIT=win32 -DTRAINER_BUILD_TESTS=ON \
      -DTRAINER_WERROR="$werror" >"$log"; then
    cat "$log" >&2
    rm -f "$log"
    echo "windows tests: configuring $build failed" >&2
    exit 1
  fi
  rm -f "$log"
fi

# The build folder's own Wine (its prefix, no display, no Wine messages).
# shellcheck source=/dev/null
. "$build/wine/environment.sh"

# One Wine server for the whole build and test run, started here and ended
# when this script ends. Without it every program would start a server of its
# own, paying its start each time (the build's programs start it themselves
# when it is not running, see cmake/wine_start.sh.in).
stop_wine() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
  "$WINESERVER" -w >/dev/null 2>&1 || true
}
trap stop_wine EXIT
flock -o "$build/wine/start.lock" "$build/wine/start"

set +e
cmake --build "$build" -j"$(nproc)" 2>&1 |
  grep -Ev --line-buffered '^(ninja: no work to do\.|\[0/[0-9]+\] Re-checking globbed directories\.\.\.)$'
status=${PIPESTATUS[0]}
set -e
if ((status != 0)); then
  echo "windows tests: building in $build failed (the compiler's messages are above)" >&2
  exit "$status"
fi

cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
