#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks and runs those of Google Benchmark: game access and
# the sound's start latency. Each reports its work beside a floor measured in
# the same run (counters work_ns, floor_ns, ratio). Extra arguments go to
# every one of them (for example --benchmark_filter=Read). The whole program's
# start (startup_bench) needs the trainer, its floor and a private X server:
# tools/bench_startup.sh runs it; tools/bench_trainer.sh the trainer's load.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j"$(nproc)"
status=0
while IFS= read -r benchmark; do
  case ${benchmark##*/} in startup_bench) continue ;; esac
  echo "== ${benchmark#"$build"/}"
  "$benchmark" "$@" || status=1
done < <(find "$build/bench" -type f -executable -name '*_bench' | sort)
exit "$status"
