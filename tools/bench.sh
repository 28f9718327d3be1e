#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks and runs every one of them. Each reports its work
# beside a floor measured in the same run (counters work_ns, floor_ns, ratio).
# Extra arguments go to every benchmark (for example --benchmark_filter=Read).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j"$(nproc)"
status=0
while IFS= read -r benchmark; do
  echo "== ${benchmark#"$build"/}"
  "$benchmark" "$@" || status=1
done < <(find "$build/bench" -type f -executable -name '*_bench' | sort)
exit "$status"
