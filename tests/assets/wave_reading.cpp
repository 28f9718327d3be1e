// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/assets/wave_reading.h"

#include <algorithm>
#include <stdexcept>

#include "tests/assets/byte_reading.h"

namespace asset_test {

std::vector<WaveChunk> walk_chunks(std::span<const std::uint8_t> clip) {
    // The form header is "RIFF", a 32-bit size, then "WAVE"; chunks start at offset 12.
    if (clip.size() < 12 || tag(clip, 0) != "RIFF" || tag(clip, 8) != "WAVE") {
        throw std::runtime_error("not a RIFF/WAVE form");
    }
    // The RIFF size counts everything after its own 8-byte header, so it must equal the file
    // length minus 8.
    if (u32(clip, 4) != clip.size() - 8) {
        throw std::runtime_error("the RIFF size does not match the file");
    }
    std::vector<WaveChunk> chunks;
    std::size_t at = 12;
    while (at < clip.size()) {
        if (clip.size() - at < 8) {
            throw std::runtime_error("a chunk header is cut off");
        }
        const std::size_t size = u32(clip, at + 4);
        // Chunk payloads of odd size are followed by one pad byte: a size of 11 takes 12 bytes,
        // though the recorded size stays 11.
        const std::size_t padded = size + (size & 1);
        // The loop condition and the check above make at + 8 at most the file size, so this
        // subtraction cannot wrap.
        if (padded > clip.size() - at - 8) {
            throw std::runtime_error("a chunk runs past the end");
        }
        // The recorded offset points at the payload, past the 8-byte header.
        chunks.push_back({tag(clip, at), at + 8, size});
        // The loop ends only when at reaches the file size exactly, since every step was checked
        // to stay inside it.
        at += 8 + padded;
    }
    return chunks;
}

WaveFormat read_format(std::span<const std::uint8_t> clip, const WaveChunk& fmt) {
    if (fmt.size < 16) {
        throw std::runtime_error("format chunk too short");
    }
    WaveFormat f;
    // The fixed fields sit at their WAVEFORMAT offsets 0 to 14 of the payload; for PCM nothing
    // further is read.
    f.format_tag = u16(clip, fmt.offset);
    f.channels = u16(clip, fmt.offset + 2);
    f.sample_rate = u32(clip, fmt.offset + 4);
    f.bytes_per_second = u32(clip, fmt.offset + 8);
    f.block_align = u16(clip, fmt.offset + 12);
    f.bits_per_sample = u16(clip, fmt.offset + 14);
    if (f.format_tag == 2) {
        // The extension size at offset 16 must cover at least samples per block and the
        // coefficient count.
        if (fmt.size < 22 || u16(clip, fmt.offset + 16) < 4) {
            throw std::runtime_error("ADPCM format without its extension");
        }
        f.samples_per_block = u16(clip, fmt.offset + 18);
        const std::size_t count = u16(clip, fmt.offset + 20);
        // Each coefficient pair takes 4 bytes after the 22 bytes read so far.
        if (fmt.size < 22 + 4 * count) {
            throw std::runtime_error("ADPCM coefficients cut off");
        }
        for (std::size_t i = 0; i < count; ++i) {
            // Coefficients are signed 16-bit, scaled by 256, so (256, 0) repeats the previous
            // sample.
            f.coefficients.emplace_back(static_cast<std::int16_t>(u16(clip, fmt.offset + 22 + 4 * i)),
                                        static_cast<std::int16_t>(u16(clip, fmt.offset + 24 + 4 * i)));
        }
    }
    return f;
}

namespace {

// Delta adaptation factors, scaled by 256 and indexed by the raw unsigned nibble.
constexpr int adaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};

int clamp16(int v) {
    return std::clamp(v, -32768, 32767);
}

// One Microsoft ADPCM block: per channel a predictor, a delta and two
// starting samples, then 4-bit codes interleaved high nibble first.
void decode_adpcm_block(std::span<const std::uint8_t> block, const WaveFormat& f, std::vector<double>& out) {
    const std::size_t ch = f.channels;
    // Each channel's header is 7 bytes; only mono and stereo are decoded, since the state arrays
    // hold two channels.
    if (ch < 1 || ch > 2 || block.size() < 7 * ch) {
        throw std::runtime_error("ADPCM block too short");
    }
    int c1[2], c2[2], delta[2], s1[2], s2[2];
    for (std::size_t c = 0; c < ch; ++c) {
        // The header groups fields across channels: for stereo the predictors are bytes 0 and 1,
        // deltas at 2 and 4, the first samples at 6 and 8, the second at 10 and 12.
        const std::size_t predictor = block[c];
        if (predictor >= f.coefficients.size()) {
            throw std::runtime_error("ADPCM predictor out of range");
        }
        c1[c] = f.coefficients[predictor].first;
        c2[c] = f.coefficients[predictor].second;
        delta[c] = static_cast<std::int16_t>(u16(block, ch + 2 * c));
        s1[c] = static_cast<std::int16_t>(u16(block, 3 * ch + 2 * c));
        s2[c] = static_cast<std::int16_t>(u16(block, 5 * ch + 2 * c));
    }
    // The older sample s2 is output before s1, so the block begins with its two header samples per
    // channel in time order.
    for (std::size_t c = 0; c < ch; ++c) out.push_back(s2[c] / 32768.0);
    for (std::size_t c = 0; c < ch; ++c) out.push_back(s1[c] / 32768.0);
    std::size_t channel = 0;
    for (std::size_t i = 7 * ch; i < block.size(); ++i) {
        // Each byte holds two codes, high nibble first; in stereo the channel alternates with
        // every nibble.
        for (int nibble : {block[i] >> 4, block[i] & 0x0F}) {
            const std::size_t c = channel;
            // The nibble is a signed 4-bit code: 9 reads as -7, 7 stays 7.
            const int code = nibble >= 8 ? nibble - 16 : nibble;
            // The shift removes the coefficients' 256 scale.
            const int predicted = (s1[c] * c1[c] + s2[c] * c2[c]) >> 8;
            const int sample = clamp16(predicted + code * delta[c]);
            s2[c] = s1[c];
            s1[c] = sample;
            // The table is indexed by the unsigned nibble, not the signed code; the step never
            // falls below 16.
            delta[c] = std::max(16, (adaptation[nibble] * delta[c]) >> 8);
            out.push_back(sample / 32768.0);
            channel = (channel + 1) % ch;
        }
    }
}

}  // namespace

std::vector<double> decode_samples(std::span<const std::uint8_t> clip, const WaveFormat& format,
                                   const WaveChunk& data) {
    // The data chunk's payload; walk_chunks already checked it lies inside the clip.
    const auto bytes = clip.subspan(data.offset, data.size);
    std::vector<double> out;
    if (format.format_tag == 1 && format.bits_per_sample == 16) {
        // Little-endian 16-bit PCM, scaled so -32768 maps to -1; a trailing odd byte is ignored.
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            out.push_back(static_cast<std::int16_t>(u16(bytes, i)) / 32768.0);
        }
    } else if (format.format_tag == 2 && format.block_align > 0) {
        // The data is cut into block_align pieces; the last may be shorter and is decoded as far
        // as it goes.
        for (std::size_t at = 0; at < bytes.size(); at += format.block_align) {
            decode_adpcm_block(bytes.subspan(at, std::min<std::size_t>(format.block_align, bytes.size() - at)),
                               format, out);
        }
    } else {
        // Any other format, such as 8-bit PCM or ADPCM with no block size, throws.
        throw std::runtime_error("unsupported sample format");
    }
    return out;
}

}  // namespace asset_test
