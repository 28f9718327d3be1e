// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's own clips (PCM and the MS ADPCM box clip) are each heard, and
// heard once.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/sound/riff.h"
#include "tests/sound/sound_fixture.h"

namespace {

using namespace sound_test;
namespace fs = std::filesystem;

std::vector<std::string> clip_names() {
  std::vector<std::string> names;
  std::error_code missing;  // a missing folder leaves the list empty; the inventory test says so
  for (const auto& entry : fs::directory_iterator(TRAINER_CLIPS_DIR, missing)) {
    if (entry.path().extension() == ".wav") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

Bytes read_clip(const std::string& name) {
  std::ifstream in(fs::path(TRAINER_CLIPS_DIR) / (name + ".wav"), std::ios::binary);
  return Bytes{std::istreambuf_iterator<char>(in), {}};
}

// Seconds of sound the clip holds: data bytes over the format's byte rate.
double clip_seconds(const Bytes& clip) {
  const auto chunks = rt::sound::walk_wave_chunks(clip);
  if (!chunks || chunks->format.size() < 16) return 0;
  const auto& f = chunks->format;
  const double byte_rate = f[8] | f[9] << 8 | f[10] << 16 | f[11] << 24;
  return static_cast<double>(chunks->samples.size()) / byte_rate;
}

class TrainerClips : public SoundTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(TrainerClips, IsHeardOnce) {
  const Bytes clip = read_clip(GetParam());
  const double seconds = clip_seconds(clip);
  ASSERT_GT(seconds, 0.0);
  ASSERT_TRUE(play(clip));
  const Recording rec = record_until_players_end(GetParam());
  const std::size_t first = rec.first_sound_frame();
  ASSERT_LT(first, rec.mono.size()) << "nothing was heard";
  const double heard = static_cast<double>(rec.end_of_sound_frame() - first) / rec.rate;
  EXPECT_LE(heard, seconds + 0.03);
  EXPECT_GE(heard, seconds / 2);
}

INSTANTIATE_TEST_SUITE_P(Clips, TrainerClips, ::testing::ValuesIn(clip_names()),
                         [](const auto& test_case) { return test_case.param; });

TEST(TrainerClipInventory, HoldsTheBoxClip) {
  const auto names = clip_names();
  EXPECT_NE(std::find(names.begin(), names.end(), "box"), names.end());
}

}  // namespace
