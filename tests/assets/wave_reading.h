// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small RIFF/WAVE reader for checking the embedded clips: walks the chunks,
// reads the format, and turns the samples (16-bit PCM or Microsoft ADPCM)
// into numbers in [-1, 1]. Malformed input throws std::runtime_error.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace asset_test {

struct WaveChunk {
    std::string id;
    std::size_t offset;  // of the chunk's payload
    std::size_t size;
};

struct WaveFormat {
    std::uint16_t format_tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sample_rate = 0;
    std::uint32_t bytes_per_second = 0;
    std::uint16_t block_align = 0;
    std::uint16_t bits_per_sample = 0;
    std::uint16_t samples_per_block = 0;  // Microsoft ADPCM only
    std::vector<std::pair<int, int>> coefficients;  // Microsoft ADPCM only
};

// Every chunk of the RIFF form in order; throws unless the chunks fill the
// form exactly.
std::vector<WaveChunk> walk_chunks(std::span<const std::uint8_t> clip);

WaveFormat read_format(std::span<const std::uint8_t> clip, const WaveChunk& fmt);

// Samples of every channel, interleaved, as fractions of full scale.
std::vector<double> decode_samples(std::span<const std::uint8_t> clip, const WaveFormat& format,
                                   const WaveChunk& data);

}  // namespace asset_test
