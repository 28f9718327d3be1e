#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the trainer, the start-up floor and the start-up benchmark, and runs
# it: on a private X server the trainer and a bare Qt window showing the same
# start picture are started in turn (15 times each unless --runs says
# otherwise); for each start it measures the time from the spawn until the
# window is mapped and shows the picture, watched from outside through the X
# server, and the peak resident memory (ru_maxrss). Prints medians, spreads,
# the ratios trainer/floor and whether the targets are met (start-up at most
# 1.3x, peak memory at most 1.5x the floor). Takes under a minute; needs Xvfb
# (tools/setup.sh installs it).
#
#   tools/bench_startup.sh [--runs 15] [--settle-ms 300]
#
# BUILD_DIR picks the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target veldaran3-trainer startup_floor startup_bench -j"$(nproc)"
exec "$build/bench/startup/startup_bench" --trainer "$build/core/program/veldaran3-trainer" \
  --floor "$build/bench/startup/startup_floor" "$@"
