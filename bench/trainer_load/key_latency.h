// SPDX-License-Identifier: GPL-3.0-or-later
// Hot-key latency: from starting `xdotool key` to the game's value changing,
// beside the floor of the same key delivery to a trivial X client that only
// notes when the press arrives.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <vector>

namespace trainer_load {

struct LatencySummary {
  double median_ms = 0;
  double p90_ms = 0;
  int samples = 0;
  int missed = 0;  // presses whose effect did not show within a second
};

LatencySummary summarize(std::vector<double> milliseconds, int missed);

struct KeyLatencies {
  LatencySummary trainer;  // D and A in turn, until position 1 x changes in the game
  LatencySummary floor;    // a spare key, until a client of our own that grabbed it gets the press
};

// `presses` of each, floor and trainer in turn; position 1 x is at
// `position_x` in the game and is read straight from the game's memory.
KeyLatencies measure_key_latencies(pid_t game, std::uint32_t position_x, int presses);

}  // namespace trainer_load
