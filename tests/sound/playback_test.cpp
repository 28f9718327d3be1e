// SPDX-License-Identifier: GPL-3.0-or-later
// Clips played through OpenAL's file writer and listened to in its output.

#include <ostream>
#include <string>

#include "tests/sound/sound_fixture.h"

namespace {

using namespace sound_test;
using namespace std::chrono_literals;

// Every duration check in this file uses this margin.
constexpr double kTolerance = 0.03;  // seconds; three 10 ms windows

class Playback : public SoundTest {};

// The two clips are at different rates. Both tones must be present together in at least 20 windows
// of the one recording.
TEST_F(Playback, TwoClipsStartedTogetherOverlapAndEachPlaysOnce) {
  ASSERT_TRUE(play(sine_clip(500, 0.30, 1, 22050)));
  ASSERT_TRUE(play(sine_clip(1200, 0.30, 1, 44100)));
  const Recording rec = record_until_players_end("overlap");
  ASSERT_GT(rec.mono.size(), 0u);

  const auto low = rec.tone_windows(500, rec.window_frames());
  const auto high = rec.tone_windows(1200, rec.window_frames());
  int together = 0;
  // Both vectors come from the same recording and window size, so their indices line up.
  for (std::size_t i = 0; i < low.size(); ++i) together += low[i] && high[i];
  EXPECT_GE(together, 20) << "the two clips should sound at the same time";
  EXPECT_NEAR(rec.seconds_of_tone(500), 0.30, kTolerance);
  EXPECT_NEAR(rec.seconds_of_tone(1200), 0.30, kTolerance);
}

TEST_F(Playback, ALongClipStreamsThroughTheRingToTheEnd) {
  // 2.2 s of 44.1 kHz stereo is about 390,000 bytes: the ring of twenty
  // 15,360-byte buffers is refilled many times.
  ASSERT_TRUE(play(sine_clip(800, 2.2, 2, 44100)));
  const Recording rec = record_until_players_end("long");
  EXPECT_NEAR(rec.seconds_of_tone(800), 2.2, kTolerance);
  // A single burst means no silent gap split the tone.
  EXPECT_EQ(rec.bursts_of_tone(800), 1) << "no gap while the ring is refilled";
}

TEST_F(Playback, ALoopedClipStartsOverUntilStopped) {
  // Restarts are counted from the fixture's snapshot taken before the test. The clip's 0.06 s gap
  // makes each pass a separate burst, so three restarts leave at least three bursts.
  const auto restarts_before = before_.loop_restarts;
  ASSERT_TRUE(play(burst_clip(800, 0.06, 0.06), true));
  ASSERT_TRUE(eventually([&] { return rt::sound::testing::counters().loop_restarts >= restarts_before + 3; }));
  // With waiting asked for, no player is expected to remain when the call returns.
  rt::sound::stop_all_players(true);
  EXPECT_EQ(rt::sound::live_players(), 0u);
  const Recording rec = finish_recording("loop");
  EXPECT_GE(rec.bursts_of_tone(800), 3);
}

TEST_F(Playback, DataBeforeFormatPlays) {
  // The chunks are in reverse order, so the player must find "fmt " after the samples.
  const Bytes clip = riff_wave({{"data", sine_pcm(1000, 0.2, 1, 22050, 16)}, {"fmt ", pcm_format(1, 22050, 16)}});
  ASSERT_TRUE(play(clip));
  EXPECT_NEAR(record_until_players_end("data_first").seconds_of_tone(1000), 0.2, kTolerance);
}

TEST_F(Playback, ADataChunkCutShortPlaysTheSamplesPresent) {
  // Both the data size and the RIFF size point past the clip's end. Only the 4,410 frames actually
  // present are expected to play.
  const Bytes clip = riff_wave({{"fmt ", pcm_format(1, 22050, 16)},
                                {"data", sine_pcm(1000, 0.2, 1, 22050, 16), 0x7FFFFFFF}},
                               0xFFFFFFFF);
  ASSERT_TRUE(play(clip));
  EXPECT_NEAR(record_until_players_end("cut_short").seconds_of_tone(1000), 0.2, kTolerance);
}

// Each case carries the tone it should produce and how long that tone should last.
struct FormatClip {
  std::string name;
  Bytes clip;
  double frequency;
  double seconds;
};
// Test names carry the case name; keep the printed parameter short too.
void PrintTo(const FormatClip& c, std::ostream* out) { *out << c.name; }


class PlaybackFormats : public SoundTest, public ::testing::WithParamInterface<FormatClip> {};

TEST_P(PlaybackFormats, PlaysTheToneForItsLength) {
  ASSERT_TRUE(play(GetParam().clip));
  const Recording rec = record_until_players_end(GetParam().name);
  EXPECT_NEAR(rec.seconds_of_tone(GetParam().frequency), GetParam().seconds, kTolerance);
  // Decoded, not noise: the tone stands well above the silence threshold.
  const std::size_t start = rec.first_sound_frame();
  // Measuring starts one window after the first sound, which leaves out the onset. The tone is
  // made at amplitude 0.4 and must measure above 0.15.
  EXPECT_GT(rec.tone_amplitude(GetParam().frequency, start + rec.window_frames(), rec.window_frames()), 0.15);
}

// One block of stereo MS ADPCM holds 1,012 frames: 45.9 ms at 22,050 Hz,
// the shape of the trainer's box clip.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaybackFormats,
    ::testing::Values(FormatClip{"Mono8", sine_clip(1000, 0.2, 1, 11025, 8), 1000, 0.2},
                      FormatClip{"Stereo8", sine_clip(1000, 0.2, 2, 8000, 8), 1000, 0.2},
                      FormatClip{"Mono16At48k", sine_clip(1000, 0.2, 1, 48000, 16), 1000, 0.2},
                      FormatClip{"Stereo16", sine_clip(1000, 0.2, 2, 44100, 16), 1000, 0.2},
                      FormatClip{"StereoAdpcmOneBlock", adpcm_sine_clip(1000, 1), 1000, 1012.0 / 22050},
                      FormatClip{"StereoAdpcmSixBlocks", adpcm_sine_clip(1000, 6), 1000, 6 * 1012.0 / 22050},
                      FormatClip{"MonoAdpcm", adpcm_sine_clip(1000, 5, 1, 22050, 512), 1000,
                                 5 * 1012.0 / 22050}),
    [](const auto& test_case) { return test_case.param.name; });

}  // namespace
