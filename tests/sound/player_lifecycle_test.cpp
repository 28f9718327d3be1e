// SPDX-License-Identifier: GPL-3.0-or-later
// What play_sound accepts, and how players end: by themselves, by a stop, or
// by the silence time-out when nothing can be heard.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>

#include "tests/sound/sound_fixture.h"

namespace {

using namespace sound_test;
using namespace std::chrono_literals;

rt::Value byte_set(const Bytes& bytes) { return rt::Value::byte_set(rt::ByteBlock::copy_of(bytes)); }

Bytes truncated(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

struct RequestCase {
  std::string name;
  rt::Value clip;
  bool started;
};
// Test names carry the case name; keep the printed parameter short too.
void PrintTo(const RequestCase& c, std::ostream* out) { *out << c.name; }


class PlaySoundAcceptance : public SoundTest, public ::testing::WithParamInterface<RequestCase> {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // Accepted clips here may have no playable format; do not wait 8.9 s for them.
    rt::sound::testing::set_silence_timeout(100ms);
  }
};

TEST_P(PlaySoundAcceptance, GivesTheResultOfTheRules) {
  EXPECT_EQ(rt::play_sound(GetParam().clip, false), GetParam().started);
  EXPECT_EQ(rt::sound::testing::counters().players_started - before_.players_started,
            GetParam().started ? 1u : 0u);
  EXPECT_TRUE(rt::sound::testing::wait_until_all_players_end(10s));
}

const Bytes kTone = sine_clip(1000, 0.05);
const Bytes kMidi = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96};

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaySoundAcceptance,
    ::testing::Values(
        RequestCase{"NoValue", rt::Value(), false},
        RequestCase{"EmptyByteSet", rt::Value::byte_set(rt::ByteBlock()), false},
        RequestCase{"FileName", rt::Value::text("clip.wav"), false},
        RequestCase{"Wave", byte_set(kTone), true},
        RequestCase{"Wave35Bytes", byte_set(truncated(kTone, 35)), false},
        RequestCase{"WaveHeaderOnly", byte_set(truncated(kTone, 12)), false},
        RequestCase{"Midi", byte_set(kMidi), false},
        RequestCase{"NeitherWaveNorMidi", byte_set(Bytes(64, 'x')), false},
        RequestCase{"NoFormat", byte_set(riff_wave({{"data", Bytes(64, 1)}})), false},
        RequestCase{"EmptyData", byte_set(riff_wave({{"fmt ", pcm_format(1, 22050, 16)}, {"data", {}}})), false},
        RequestCase{"RiffSizeBeyondClip",
                    byte_set(riff_wave({{"fmt ", pcm_format(1, 22050, 16)}, {"data", Bytes(64, 1)}}, 0xFFFFFFFF)),
                    true},
        // The rules only ask for a format and samples: a format the device
        // cannot play still starts a (silent) player.
        RequestCase{"UnplayableFormat",
                    byte_set(riff_wave({{"fmt ", format_chunk(3, 1, 44100, 4, 32)}, {"data", Bytes(64, 1)}})),
                    true}),
    [](const auto& test_case) { return test_case.param.name; });

class PlayerLifecycle : public SoundTest {};

TEST_F(PlayerLifecycle, WithoutADeviceAPlayerEndsByTheSilenceTimeout) {
  rt::sound::testing::set_device_name("no such device");
  rt::sound::testing::set_silence_timeout(150ms);
  ASSERT_TRUE(play(sine_clip(1000, 0.2)));
  ASSERT_TRUE(rt::sound::testing::wait_until_all_players_end(10s));
  const auto after = rt::sound::testing::counters();
  EXPECT_EQ(after.silence_timeouts - before_.silence_timeouts, 1u);
  EXPECT_EQ(after.sources_started, before_.sources_started);
  EXPECT_EQ(after.players_ended - before_.players_ended, 1u);
}

// Without a sound device the first clip tries to open one and fails; the
// clips after it do not try again, and the player is told once. In a child
// process whose standard error goes to a file that is counted afterwards.
TEST_F(PlayerLifecycle, WithoutADeviceOnlyTheFirstClipTriesAndSaysSoOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        char path[] = "/tmp/sound-stderr-XXXXXX";
        const int file = mkstemp(path);
        const int real_stderr = dup(STDERR_FILENO);
        std::fflush(stderr);
        dup2(file, STDERR_FILENO);
        rt::sound::testing::set_device_name("no such device");
        rt::sound::testing::set_silence_timeout(50ms);
        int started = 0;
        for (int i = 0; i < 4; ++i) started += play(sine_clip(1000, 0.05)) ? 1 : 0;
        const bool ended = rt::sound::testing::wait_until_all_players_end(10s);
        const bool opened = rt::sound::testing::open_device_now();
        std::fflush(stderr);
        dup2(real_stderr, STDERR_FILENO);
        std::ifstream in(path);
        std::string line;
        int said = 0;
        while (std::getline(in, line)) {
          if (line.find("no sound: no sound device could be opened") != std::string::npos) ++said;
        }
        unlink(path);
        std::fprintf(stderr, "started %d ended %d opened %d said %d\n", started, ended, opened, said);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "started 4 ended 1 opened 0 said 1");
}

// A process that exits while clips play (as the toolkit does with exit()
// when the display goes away) ends with its own exit code: the players stop
// and the device closes before OpenAL's exit clean-up, which would otherwise
// pull its locks from under the feeder threads and abort. Many times over,
// with several clips at different points of their play.
TEST_F(PlayerLifecycle, ExitingWhileClipsPlayEndsCleanlyEveryTime) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int run = 0; run < 100; ++run) {
    EXPECT_EXIT(
        {
          const auto before = rt::sound::testing::counters();
          play(sine_clip(500, 0.2), true);
          play(sine_clip(700, 30.0));
          rt::sound::play_simple(sine_clip(900, 5.0));
          eventually([&] { return rt::sound::testing::counters().sources_started >= before.sources_started + 3; });
          // A little later each run, so that the exit meets the feeders at
          // different places in their loops.
          std::this_thread::sleep_for(std::chrono::microseconds(71 * run));
          std::exit(3);
        },
        ::testing::ExitedWithCode(3), "^$")
        << "run " << run;
  }
}

// OpenAL is loaded when the first clip needs it, so a machine without it
// still runs the program: clips play nothing and end by the time-out. In a
// child process, whose first clip is the one played here.
TEST_F(PlayerLifecycle, WithoutTheOpenALLibraryClipsPlayNothingAndEnd) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        rt::sound::testing::set_openal_library("libopenal-not-installed.so.0");
        rt::sound::testing::set_silence_timeout(150ms);
        const auto before = rt::sound::testing::counters();
        const bool started = play(sine_clip(1000, 0.2));
        const bool ended = rt::sound::testing::wait_until_all_players_end(10s);
        const auto after = rt::sound::testing::counters();
        const bool opened = rt::sound::testing::open_device_now();
        std::fprintf(stderr, "started %d ended %d timeouts %d sources %d opened %d\n", started, ended,
                     static_cast<int>(after.silence_timeouts - before.silence_timeouts),
                     static_cast<int>(after.sources_started - before.sources_started), opened);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      "no sound: OpenAL \\(libopenal-not-installed.so.0\\) could not be loaded: .*"
      "started 1 ended 1 timeouts 1 sources 0 opened 0");
}

TEST_F(PlayerLifecycle, AnUnplayableFormatPlaysNothingAndEndsByTheTimeout) {
  rt::sound::testing::set_silence_timeout(150ms);
  ASSERT_TRUE(rt::sound::testing::open_device_now());
  ASSERT_TRUE(play(riff_wave({{"fmt ", format_chunk(3, 1, 44100, 4, 32)}, {"data", Bytes(44100 * 4, 0x3F)}})));
  const Recording rec = record_until_players_end("unplayable");
  EXPECT_EQ(rt::sound::testing::counters().silence_timeouts - before_.silence_timeouts, 1u);
  EXPECT_EQ(rec.first_sound_frame(), rec.mono.size()) << "nothing may be heard";
}

TEST_F(PlayerLifecycle, PlayersThatFinishFreeThemselves) {
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(play(sine_clip(500 + 100 * i, 0.05)));
  ASSERT_TRUE(rt::sound::testing::wait_until_all_players_end(10s));
  const auto after = rt::sound::testing::counters();
  EXPECT_EQ(after.players_ended - before_.players_ended, 5u);
  EXPECT_EQ(after.silence_timeouts, before_.silence_timeouts);
  EXPECT_EQ(rt::sound::live_players(), 0u);
}

TEST_F(PlayerLifecycle, StoppingAllPlayersEndsLoopsAndLongClips) {
  ASSERT_TRUE(play(sine_clip(500, 0.2), true));
  ASSERT_TRUE(play(sine_clip(700, 30.0)));
  ASSERT_TRUE(eventually([&] { return rt::sound::testing::counters().sources_started >= before_.sources_started + 2; }));
  rt::sound::stop_all_players(true);
  EXPECT_EQ(rt::sound::live_players(), 0u);
  const Recording rec = finish_recording("stopped");
  EXPECT_LT(rec.seconds_of_tone(700), 5.0) << "the long clip was stopped, not played out";
}

TEST_F(PlayerLifecycle, StopWithoutWaitingStillEndsEveryPlayer) {
  ASSERT_TRUE(play(sine_clip(500, 30.0)));
  rt::sound::stop_all_players(false);
  EXPECT_TRUE(rt::sound::testing::wait_until_all_players_end(10s));
}

TEST_F(PlayerLifecycle, TheDeviceOpensAgainAfterItWasClosed) {
  ASSERT_TRUE(play(sine_clip(600, 0.1)));
  EXPECT_NEAR(record_until_players_end("first").seconds_of_tone(600), 0.1, 0.03);
  ASSERT_TRUE(play(sine_clip(900, 0.1)));
  const Recording second = record_until_players_end("second");
  EXPECT_NEAR(second.seconds_of_tone(900), 0.1, 0.03);
  EXPECT_EQ(second.seconds_of_tone(600), 0.0);
}

}  // namespace
