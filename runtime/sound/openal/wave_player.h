// SPDX-License-Identifier: GPL-3.0-or-later
// One playing clip: a private copy of its samples, one OpenAL source and the
// feeder thread's loop that streams the samples through a ring of buffers.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "runtime/sound/player.h"
#include "runtime/sound/wave_format.h"

namespace rt::sound {

class DeviceUse;

class WavePlayer final : public Player {
 public:
  // format is empty when the device could never play the clip; such a player
  // plays nothing and ends by the silence time-out (or a stop request).
  WavePlayer(std::vector<std::uint8_t> samples, std::optional<StreamFormat> format, bool loop,
             std::chrono::milliseconds silence_timeout);

  // Any thread: ask the feeder loop to stop soon.
  void request_stop() override;

  // The feeder thread's whole work; returns when the player has ended and
  // has released every OpenAL object it made.
  void feed() override;

 private:
  enum class Ending { finished, stopped, timed_out };
  Ending stream(const DeviceUse& device);
  Ending wait_for_stop();
  // Waits up to `limit` for a stop request; true when one came.
  bool stop_requested_within(std::chrono::steady_clock::duration limit);

  const std::vector<std::uint8_t> samples_;
  const std::optional<StreamFormat> format_;
  const bool loop_;
  const std::chrono::milliseconds silence_timeout_;

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;  // guarded by mutex_
};

}  // namespace rt::sound
