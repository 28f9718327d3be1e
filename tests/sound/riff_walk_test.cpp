// SPDX-License-Identifier: GPL-3.0-or-later
// The chunk walk and format reading that decide whether a clip can start a
// wave player. No sound device involved.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "runtime/sound/riff.h"
#include "runtime/sound/wave_format.h"
#include "tests/sound/clip_builder.h"

namespace {

using namespace sound_test;
using rt::sound::walk_wave_chunks;

Bytes filler(std::size_t n, std::uint8_t value) { return Bytes(n, value); }

// Where a span lies inside the clip it points into.
std::ptrdiff_t offset_in(const Bytes& clip, std::span<const std::uint8_t> part) {
  return part.data() - clip.data();
}

TEST(WaveChunkWalk, ClipsTooShortOrNotWaveAreRefused) {
  Bytes wave35 = riff_wave({{"fmt ", pcm_format(1, 22050, 16)}});
  wave35.resize(35);
  Bytes wave36 = riff_wave({{"data", filler(16, 1)}});
  ASSERT_EQ(wave36.size(), 36u);
  Bytes not_wave = wave36;
  not_wave[8] = 'A';  // "AAVE"
  Bytes not_riff = wave36;
  not_riff[0] = 'R' + 1;

  EXPECT_FALSE(walk_wave_chunks(wave35));
  EXPECT_TRUE(walk_wave_chunks(wave36));
  EXPECT_FALSE(walk_wave_chunks(not_wave));
  EXPECT_FALSE(walk_wave_chunks(not_riff));
  EXPECT_FALSE(walk_wave_chunks({}));
}

TEST(WaveChunkWalk, FindsChunksInAnyOrderWithoutPadding) {
  // An odd-sized chunk first: the next one follows right after its data.
  const Bytes clip = riff_wave({{"LIST", filler(3, 7)},
                                {"data", filler(5, 9)},
                                {"fmt ", pcm_format(2, 44100, 16)},
                                {"data", filler(4, 1)},
                                {"fmt ", pcm_format(1, 8000, 8)}});
  const auto chunks = walk_wave_chunks(clip);
  ASSERT_TRUE(chunks);
  ASSERT_TRUE(chunks->has_format && chunks->has_samples);
  EXPECT_EQ(offset_in(clip, chunks->samples), 12 + 8 + 3 + 8);
  EXPECT_EQ(chunks->samples.size(), 5u);
  EXPECT_EQ(offset_in(clip, chunks->format), 12 + 8 + 3 + 8 + 5 + 8);
  EXPECT_EQ(chunks->format.size(), 16u);
  EXPECT_TRUE(rt::sound::has_playable_parts(*chunks));
}

struct AcceptanceCase {
  std::string name;
  Bytes clip;
  bool playable;
};
// Test names carry the case name; keep the printed parameter short too.
void PrintTo(const AcceptanceCase& c, std::ostream* out) { *out << c.name; }


class WaveChunkAcceptance : public ::testing::TestWithParam<AcceptanceCase> {};

TEST_P(WaveChunkAcceptance, DecidesWhetherAPlayerStarts) {
  const auto chunks = walk_wave_chunks(GetParam().clip);
  EXPECT_EQ(chunks && rt::sound::has_playable_parts(*chunks), GetParam().playable);
}

const Bytes kFormat = pcm_format(1, 22050, 16);

INSTANTIATE_TEST_SUITE_P(
    Cases, WaveChunkAcceptance,
    ::testing::Values(
        AcceptanceCase{"NoFormat", riff_wave({{"data", filler(40, 1)}}), false},
        AcceptanceCase{"EmptyData", riff_wave({{"fmt ", kFormat}, {"data", {}}, {"LIST", filler(20, 0)}}), false},
        AcceptanceCase{"NoDataChunk", riff_wave({{"fmt ", kFormat}, {"LIST", filler(20, 0)}}), false},
        AcceptanceCase{"DataBeforeFormat", riff_wave({{"data", filler(40, 1)}, {"fmt ", kFormat}}), true},
        // The RIFF size ends the walk before the format: not found.
        AcceptanceCase{"FormatPastRiffSize",
                       riff_wave({{"data", filler(40, 1)}, {"fmt ", kFormat}}, 4 + 8 + 40), false},
        // A RIFF size far beyond the clip: the walk ends at the clip's end.
        AcceptanceCase{"RiffSizeBeyondClip",
                       riff_wave({{"fmt ", kFormat}, {"data", filler(40, 1)}}, 0xFFFFFFFF), true},
        AcceptanceCase{"RiffSizeBeyondClipNoData",
                       riff_wave({{"fmt ", kFormat}, {"LIST", filler(40, 1)}}, 0xFFFFFFF0), false},
        // A data chunk whose size runs past the end plays the bytes present.
        AcceptanceCase{"DataSizeBeyondClip",
                       riff_wave({{"fmt ", kFormat}, {"data", filler(40, 1), 0xFFFFFFFF}}), true},
        // A chunk size near 4 GiB must not wrap the walk back into the clip.
        AcceptanceCase{"ChunkSizeWrapsAround",
                       riff_wave({{"fmt ", kFormat}, {"JUNK", filler(8, 0), 0xFFFFFFF8}, {"data", filler(40, 1)}},
                                 0xFFFFFFFF),
                       false},
        // A format chunk cut short still counts as found.
        AcceptanceCase{"EmptyFormatChunk", riff_wave({{"fmt ", {}}, {"data", filler(40, 1)}}), true}),
    [](const auto& test_case) { return test_case.param.name; });

TEST(WaveChunkWalk, CutOffChunksAreClampedToTheClip) {
  Bytes clip = riff_wave({{"fmt ", kFormat}, {"data", filler(40, 1), 100000}}, 0xFFFFFFFF);
  const auto chunks = walk_wave_chunks(clip);
  ASSERT_TRUE(chunks && chunks->has_samples);
  EXPECT_EQ(offset_in(clip, chunks->samples) + static_cast<std::ptrdiff_t>(chunks->samples.size()),
            static_cast<std::ptrdiff_t>(clip.size()));
  EXPECT_EQ(chunks->samples.size(), 40u);

  // A chunk header that itself runs past the end is not read.
  clip = riff_wave({{"fmt ", kFormat}, {"LIST", filler(20, 0)}});
  clip.insert(clip.end(), {'d', 'a', 't', 'a', 0x10});
  EXPECT_FALSE(walk_wave_chunks(clip)->has_samples);
}

struct FormatCase {
  std::string name;
  Bytes format;
  bool streamable;
  rt::sound::SampleLayout layout;
  std::uint32_t piece_bytes;
};
// Test names carry the case name; keep the printed parameter short too.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }


class StreamFormatReading : public ::testing::TestWithParam<FormatCase> {};

TEST_P(StreamFormatReading, MapsTheFormatChunk) {
  const auto format = rt::sound::read_stream_format(GetParam().format);
  ASSERT_EQ(format.has_value(), GetParam().streamable);
  if (!format) return;
  EXPECT_EQ(format->layout, GetParam().layout);
  EXPECT_EQ(format->piece_bytes, GetParam().piece_bytes);
  EXPECT_EQ(format->piece_bytes % format->block_bytes, 0u);
}

using rt::sound::SampleLayout;
INSTANTIATE_TEST_SUITE_P(
    Cases, StreamFormatReading,
    ::testing::Values(
        FormatCase{"Mono8", pcm_format(1, 11025, 8), true, SampleLayout::mono8, 15360},
        FormatCase{"Stereo16", pcm_format(2, 44100, 16), true, SampleLayout::stereo16, 15360},
        FormatCase{"Mono16", pcm_format(1, 22050, 16), true, SampleLayout::mono16, 15360},
        FormatCase{"Stereo8", pcm_format(2, 8000, 8), true, SampleLayout::stereo8, 15360},
        // The box clip's format: 15 whole blocks of 1,024 bytes per buffer.
        FormatCase{"StereoAdpcm1024", ms_adpcm_format(2, 22050, 1024, 1012), true,
                   SampleLayout::stereo_ms_adpcm, 15360},
        FormatCase{"MonoAdpcm500", ms_adpcm_format(1, 22050, 500, 988), true,
                   SampleLayout::mono_ms_adpcm, 15000},
        FormatCase{"AdpcmBlockMismatch", ms_adpcm_format(2, 22050, 1024, 1000), false, {}, 0},
        FormatCase{"Float32", format_chunk(3, 1, 44100, 4, 32), false, {}, 0},
        FormatCase{"Pcm24", format_chunk(1, 2, 44100, 6, 24), false, {}, 0},
        FormatCase{"SixChannels", format_chunk(1, 6, 44100, 12, 16), false, {}, 0},
        FormatCase{"RateZero", pcm_format(1, 0, 16), false, {}, 0},
        FormatCase{"TooShort", Bytes(14, 1), false, {}, 0}),
    [](const auto& test_case) { return test_case.param.name; });

TEST(StreamFormatReading, PlaysOnlyWholeFramesAndBlocks) {
  const auto stereo16 = rt::sound::read_stream_format(pcm_format(2, 44100, 16));
  EXPECT_EQ(rt::sound::playable_bytes(*stereo16, 4003), 4000u);
  const auto adpcm = rt::sound::read_stream_format(ms_adpcm_format(2, 22050, 1024, 1012));
  EXPECT_EQ(rt::sound::playable_bytes(*adpcm, 1023), 0u);
  EXPECT_EQ(rt::sound::playable_bytes(*adpcm, 2100), 2048u);
}

}  // namespace
