// SPDX-License-Identifier: GPL-3.0-or-later
// The feedback clips: RIFF/WAVE files whose formats, data sizes and total
// sizes are those the program stores, with audible, clean sound.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/assets/byte_reading.h"
#include "tests/assets/wave_reading.h"
#include "ui/assets/assets.h"

namespace {

using asset_test::decode_samples;
using asset_test::read_format;
using asset_test::walk_chunks;
using asset_test::WaveChunk;
using asset_test::WaveFormat;

// The expected values of one clip's format chunk, its data chunk payload size and the whole file
// length.
struct ClipCase {
    std::string name;
    ui::assets::Bytes bytes;
    int format_tag;
    int channels;
    std::uint32_t rate;
    int bits;
    int block_align;
    std::size_t data_size;
    std::size_t total_size;
};

std::vector<ClipCase> all_clips() {
    // For the mono PCM clips total minus data is 44 (12 RIFF header, 24 for the format chunk, 8
    // for the data header); "box", "restore" and "battle end" differ by more, so they carry
    // further chunks, which the first test limits to fact and LIST.
    return {
        {"window open", ui::assets::clip_window_open(), 1, 1, 22050, 16, 2, 42'532, 42'576},
        {"write", ui::assets::clip_write(), 1, 1, 22050, 16, 2, 44'092, 44'136},
        {"read", ui::assets::clip_read(), 1, 1, 22050, 16, 2, 17'088, 17'132},
        {"box", ui::assets::clip_box(), 2, 2, 22050, 4, 1024, 1'024, 1'192},
        {"restore", ui::assets::clip_restore(), 1, 1, 22050, 16, 2, 11'866, 13'882},
        {"switch on", ui::assets::clip_switch_on(), 1, 1, 44100, 16, 2, 71'158, 71'202},
        {"switch off", ui::assets::clip_switch_off(), 1, 1, 44100, 16, 2, 19'920, 19'964},
        {"battle end", ui::assets::clip_battle_end(), 1, 2, 22050, 16, 4, 171'008, 171'100},
    };
}

const WaveChunk& only_chunk(const std::vector<WaveChunk>& chunks, const std::string& id) {
    // Counting first makes a missing or duplicated chunk fail, where find_if alone would silently
    // take the first of two.
    const auto count = std::count_if(chunks.begin(), chunks.end(), [&](const WaveChunk& c) { return c.id == id; });
    if (count != 1) {
        throw std::runtime_error("expected exactly one '" + id + "' chunk, found " + std::to_string(count));
    }
    return *std::find_if(chunks.begin(), chunks.end(), [&](const WaveChunk& c) { return c.id == id; });
}

TEST(ClipAssets, EveryClipHasItsStoredFormatAndSizes) {
    for (const ClipCase& c : all_clips()) {
        SCOPED_TRACE(c.name);
        // The length is checked before the walk so a wrong-sized clip fails here and not as an
        // obscure chunk error.
        ASSERT_EQ(c.bytes.size(), c.total_size);
        const std::vector<WaveChunk> chunks = walk_chunks(c.bytes);
        const WaveFormat f = read_format(c.bytes, only_chunk(chunks, "fmt "));
        const WaveChunk& data = only_chunk(chunks, "data");
        EXPECT_EQ(f.format_tag, c.format_tag);
        EXPECT_EQ(f.channels, c.channels);
        EXPECT_EQ(f.sample_rate, c.rate);
        EXPECT_EQ(f.bits_per_sample, c.bits);
        EXPECT_EQ(f.block_align, c.block_align);
        EXPECT_EQ(data.size, c.data_size);
        // Only for PCM does the byte rate follow from rate and frame size, e.g. 22050 * 2 = 44100;
        // for ADPCM it follows from samples per block.
        if (c.format_tag == 1) {
            EXPECT_EQ(f.bytes_per_second, c.rate * std::uint32_t(c.block_align));
            EXPECT_EQ(data.size % std::size_t(c.block_align), 0u) << "whole frames only";
        }
        // Players skip what follows the data; it may only be well-formed chunks.
        for (const WaveChunk& chunk : chunks) {
            EXPECT_TRUE(chunk.id == "fmt " || chunk.id == "data" || chunk.id == "fact" || chunk.id == "LIST")
                << "unexpected chunk '" << chunk.id << "'";
        }
    }
}

TEST(ClipAssets, TheBoxClipIsOneStandardMicrosoftAdpcmBlock) {
    const ui::assets::Bytes clip = ui::assets::clip_box();
    const std::vector<WaveChunk> chunks = walk_chunks(clip);
    const WaveChunk& fmt = only_chunk(chunks, "fmt ");
    const WaveFormat f = read_format(clip, fmt);
    // The 32-byte extension is two 16-bit fields (samples per block, coefficient count) plus seven
    // 4-byte coefficient pairs: 2 + 2 + 28.
    EXPECT_EQ(fmt.size, 50u) << "18 bytes and a 32-byte extension";
    // Offset 16 of the format chunk is the extension size field.
    EXPECT_EQ(asset_test::u16(clip, fmt.offset + 16), 32);
    // (block - 7 bytes of header per channel) * 2 codes per byte / channels + 2 header samples.
    EXPECT_EQ(f.samples_per_block, (1024 - 7 * 2) * 2 / 2 + 2);
    // Integer division, as stored: 22050 * 1024 / 1012 = 22311.
    EXPECT_EQ(f.bytes_per_second, 22050u * 1024 / f.samples_per_block);
    const std::vector<std::pair<int, int>> standard{{256, 0}, {512, -256}, {0, 0}, {192, 64},
                                                    {240, 0}, {460, -208}, {392, -232}};
    EXPECT_EQ(f.coefficients, standard);
    const WaveChunk& fact = only_chunk(chunks, "fact");
    ASSERT_EQ(fact.size, 4u);
    // The fact chunk holds one 32-bit sample count, which equals one block's samples because the
    // data chunk is exactly one block.
    EXPECT_EQ(asset_test::u32(clip, fact.offset), f.samples_per_block) << "samples per channel in the clip";
    const std::vector<double> samples = decode_samples(clip, f, only_chunk(chunks, "data"));
    // decode_samples interleaves both channels, so one block gives 1012 * 2 = 2024 values.
    EXPECT_EQ(samples.size(), std::size_t(f.samples_per_block) * 2);
}

TEST(ClipAssets, EveryClipIsAudibleUnclippedAndEndsInSilence) {
    for (const ClipCase& c : all_clips()) {
        SCOPED_TRACE(c.name);
        const std::vector<WaveChunk> chunks = walk_chunks(c.bytes);
        const WaveFormat f = read_format(c.bytes, only_chunk(chunks, "fmt "));
        const std::vector<double> samples = decode_samples(c.bytes, f, only_chunk(chunks, "data"));
        ASSERT_FALSE(samples.empty());
        double squares = 0;
        double peak = 0;
        for (double s : samples) {
            squares += s * s;
            peak = std::max(peak, std::abs(s));
        }
        // The root mean square over all samples, on the -1..1 scale decode_samples produces.
        EXPECT_GT(std::sqrt(squares / double(samples.size())), 0.03) << "too quiet to hear";
        EXPECT_LT(peak, 0.95) << "clipped or too loud";
        // The last two milliseconds fade out: a clip that stops mid-sound clicks.
        const std::size_t tail = std::size_t(f.sample_rate / 500) * f.channels;
        double tail_peak = 0;
        for (std::size_t i = samples.size() - tail; i < samples.size(); ++i) {
            tail_peak = std::max(tail_peak, std::abs(samples[i]));
        }
        EXPECT_LT(tail_peak, 0.02);
    }
}

TEST(ClipAssets, TheReaderRejectsCutAndOverlongChunks) {
    // The checks above are only as good as the chunk walk; it must see through
    // a clip whose last chunk runs past the end or whose RIFF size lies.
    const ui::assets::Bytes clip = ui::assets::clip_restore();
    std::vector<std::uint8_t> cut(clip.begin(), clip.end() - 10);
    // The low two bytes of the RIFF size are rewritten to match the shorter file (13872 - 8 still
    // fits in two bytes), so the header check passes and only the chunk-bounds check can catch the
    // cut.
    cut[4] = static_cast<std::uint8_t>((cut.size() - 8) & 0xFF);
    cut[5] = static_cast<std::uint8_t>(((cut.size() - 8) >> 8) & 0xFF);
    EXPECT_THROW(walk_chunks(cut), std::runtime_error);
    std::vector<std::uint8_t> lying(clip.begin(), clip.end());
    // Flipping bit 1 of the size's low byte makes it differ from the real length by 2, which the
    // RIFF size check must refuse.
    lying[4] ^= 2;
    EXPECT_THROW(walk_chunks(lying), std::runtime_error);
}

}  // namespace
