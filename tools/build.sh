#!/usr/bin/env bash
# Configures and builds the tree (after installing what it needs).
# BUILD_DIR picks the build folder (default: build); under CI warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
build=${BUILD_DIR:-build}
werror=OFF
if [[ -n ${CI:-} ]]; then werror=ON; fi
cmake -S . -B "$build" -G Ninja -DTRAINER_WERROR="$werror" >/dev/null
cmake --build "$build" -j"$(nproc)"
