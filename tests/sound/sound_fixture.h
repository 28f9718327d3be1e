// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of the tests that play through OpenAL's file writer.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "runtime/api.h"
#include "runtime/sound/sound.h"
#include "tests/sound/clip_builder.h"
#include "tests/sound/wave_output.h"

namespace sound_test {

// play_sound with a byte-set the caller does not keep: the runtime must have
// its own copy of the samples by the time play_sound returns.
inline bool play(const Bytes& clip, bool loop = false) {
  return rt::play_sound(rt::Value::byte_set(rt::ByteBlock::copy_of(clip)), loop);
}

// Waits for a condition that other threads make true; false if the limit passes.
inline bool eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    use_wave_output();
    rt::sound::testing::set_device_name("");
    rt::sound::testing::set_silence_timeout(std::chrono::milliseconds(8888));
    before_ = rt::sound::testing::counters();
  }
  void TearDown() override { rt::sound::close_device(); }

  // Waits for every player to end on its own, then takes the recording.
  Recording record_until_players_end(const std::string& name) {
    EXPECT_TRUE(rt::sound::testing::wait_until_all_players_end(std::chrono::seconds(20)));
    return finish_recording(name);
  }

  rt::sound::testing::Counters before_;
};

}  // namespace sound_test
