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

// Presses D and A in turn, `presses` times, and times each until position 1 x
// (at `position_x` in the game) has changed, read straight from the game's memory.
LatencySummary trainer_key_latency(pid_t game, std::uint32_t position_x, int presses);

// The same number of presses of a spare key grabbed by a client of our own.
LatencySummary floor_key_latency(int presses);

}  // namespace trainer_load
