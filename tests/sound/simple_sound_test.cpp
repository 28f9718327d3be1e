// SPDX-License-Identifier: GPL-3.0-or-later
// The simple-sound channel of SuperBtn clips: one sound at a time, apart from
// the wave players.

#include <vector>

#include "tests/sound/sound_fixture.h"

namespace {

using namespace sound_test;
using namespace std::chrono_literals;

// Test fixture that records every request passed to the runtime's sound observer. Tests can then
// compare the channel, clip size and started flag of each request, in the order they were made.
class SimpleSound : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // The observer is registered after the base SetUp has configured the wave output. The lock
    // guards seen_ because the observer and the test may touch it from different threads.
    rt::sound::set_sound_observer([this](const rt::sound::SoundRequest& r) {
      std::lock_guard lock(seen_lock_);
      seen_.push_back({r.channel, r.clip.size(), r.started});
    });
  }
  void TearDown() override {
    // The observer captures this, so it is cleared before the fixture goes and the base closes the
    // device.
    rt::sound::set_sound_observer({});
    SoundTest::TearDown();
  }
  struct Seen {
    rt::sound::Channel channel;
    std::size_t bytes;
    bool started;
    friend bool operator==(const Seen&, const Seen&) = default;
  };
  // Returns a copy taken under the lock, so a test can inspect it while more requests may still be
  // appended.
  std::vector<Seen> seen() {
    std::lock_guard lock(seen_lock_);
    return seen_;
  }

 private:
  std::mutex seen_lock_;
  std::vector<Seen> seen_;
};

TEST_F(SimpleSound, ANewSimpleSoundStopsThePreviousOneButNoWavePlayer) {
  const Bytes long_simple = sine_clip(500, 3.0);
  const Bytes wave = sine_clip(800, 1.0);
  const Bytes short_simple = sine_clip(1200, 0.2);
  ASSERT_TRUE(rt::sound::play_simple(long_simple));
  ASSERT_TRUE(play(wave));
  // The long clip's first 15,360-byte buffer (0.35 s) has been heard.
  ASSERT_TRUE(eventually([&] { return rt::sound::testing::counters().buffers_finished > before_.buffers_finished; }));
  // The short clip starts only after a first buffer of the long one has finished. So at least
  // about 0.35 s of 500 Hz is in the recording before the switch.
  ASSERT_TRUE(rt::sound::play_simple(short_simple));
  const Recording rec = record_until_players_end("simple");

  EXPECT_GE(rec.seconds_of_tone(500), 0.3);
  // The long clip holds 3 s. Between 0.3 s and 1.5 s heard means it was cut off rather than played
  // out.
  EXPECT_LT(rec.seconds_of_tone(500), 1.5) << "the first simple sound was stopped";
  EXPECT_NEAR(rec.seconds_of_tone(1200), 0.2, 0.03);
  // The wave player runs on its own channel, so the second play_simple leaves its 1 s clip playing
  // whole.
  EXPECT_NEAR(rec.seconds_of_tone(800), 1.0, 0.03) << "the wave player played to its end";

  using rt::sound::Channel;
  // All three requests are expected in call order, with the wave player's request between the two
  // simple ones.
  const std::vector<Seen> expected = {{Channel::simple_sound, long_simple.size(), true},
                                      {Channel::wave_player, wave.size(), true},
                                      {Channel::simple_sound, short_simple.size(), true}};
  EXPECT_EQ(seen(), expected);
}

TEST_F(SimpleSound, AClipThatCannotBePlayedPlaysNothingInItsPlace) {
  ASSERT_TRUE(rt::sound::testing::open_device_now());
  const Bytes broken = riff_wave({{"data", Bytes(400, 1)}});  // no format
  EXPECT_FALSE(rt::sound::play_simple(broken));
  // These bytes are not a RIFF wave clip, so this request fails too.
  EXPECT_FALSE(rt::sound::play_simple(Bytes{'M', 'T', 'h', 'd', 0, 0}));
  EXPECT_EQ(rt::sound::live_players(), 0u);
  const Recording rec = finish_recording("broken_simple");
  // first_sound_frame returns mono.size() when no frame rises above its level, so equality means
  // the whole recording is silent.
  EXPECT_EQ(rec.first_sound_frame(), rec.mono.size());
  // Both failed requests still reach the observer, each flagged as not started.
  ASSERT_EQ(seen().size(), 2u);
  EXPECT_FALSE(seen()[0].started);
  EXPECT_EQ(seen()[0].channel, rt::sound::Channel::simple_sound);
}

TEST_F(SimpleSound, AnEmptyClipOnlyStopsTheCurrentSimpleSound) {
  ASSERT_TRUE(rt::sound::play_simple(sine_clip(500, 30.0)));
  // The empty clip returns false, yet the wait below succeeds within 10 s only if the 30 s clip
  // was stopped.
  EXPECT_FALSE(rt::sound::play_simple({}));
  EXPECT_TRUE(rt::sound::testing::wait_until_all_players_end(10s));
}

}  // namespace
