// SPDX-License-Identifier: GPL-3.0-or-later
// Process-wide counts of what the players did, read by tests through
// rt::sound::testing::counters().
#pragma once

#include <atomic>
#include <cstdint>

namespace rt::sound {

struct AtomicCounters {
  std::atomic<std::uint64_t> players_started{0};
  std::atomic<std::uint64_t> sources_started{0};
  std::atomic<std::uint64_t> buffers_finished{0};
  std::atomic<std::uint64_t> loop_restarts{0};
  std::atomic<std::uint64_t> silence_timeouts{0};
  std::atomic<std::uint64_t> players_ended{0};
};

AtomicCounters& counters();

}  // namespace rt::sound
