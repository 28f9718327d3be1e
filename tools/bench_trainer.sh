#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the trainer, the stand-in game and the whole-program benchmark, and
# runs it: the trainer's CPU use under full load (ten member pages locked, both
# encounter switches on, the game search and status line running, about 300
# processes on the machine) beside a bare loop making the same system calls,
# and the hot-key latency beside xdotool's own key delivery. Takes about a
# minute; needs Xvfb, xdotool and openbox (tools/setup.sh installs them). The hot-key
# latency is measured without a window manager and again with openbox and the
# keys following the active window; then the CPU while that window changes ten
# times a second.
#
#   tools/bench_trainer.sh [--seconds 20] [--processes 300] [--presses 50]
#
# BUILD_DIR picks the build folder (default: build). Runs only while no other
# Kov3.exe runs on the machine (it waits for one to end).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target veldaran3-trainer Kov3.exe trainer_whole_program -j"$(nproc)"
exec "$build/bench/trainer_load/trainer_whole_program" --trainer "$build/core/program/veldaran3-trainer" \
  --screen-dump "$build/trainer_whole_program_failed.xwd" "$@"
