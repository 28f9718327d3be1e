// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sound/clip_builder.h"

#include <cmath>
#include <numbers>

#include "tests/sound/adpcm_encoder.h"

namespace sound_test {
namespace {

// Writes only the low 16 bits of v, low byte first as RIFF fields require; the uint8_t casts drop
// everything above.
void put16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Splits v into two 16-bit halves, low half first, so 0x12345678 is written as 78 56 34 12.
void put32(Bytes& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
// Copies the name's characters with no terminator or length, so a four-character name plus its
// 4-byte size makes an 8-byte chunk header.
void put_name(Bytes& out, const std::string& name) { out.insert(out.end(), name.begin(), name.end()); }

// The frame count is rounded from seconds times rate: 0.2 s at 22,050 Hz gives 4,410 frames. Each
// frame puts the same value on every channel, scaled by 32767 so an amplitude of 1.0 reaches full
// scale.
std::vector<std::int16_t> sine_samples(double frequency, double seconds, int channels, int rate,
                                       double amplitude) {
  const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
  std::vector<std::int16_t> out;
  out.reserve(frames * channels);
  for (std::size_t i = 0; i < frames; ++i) {
    const double v = amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / rate);
    for (int c = 0; c < channels; ++c) out.push_back(static_cast<std::int16_t>(std::lround(v * 32767)));
  }
  return out;
}

}  // namespace

// The body is built first because the default RIFF size counts it: "WAVE" plus every chunk header
// and its data, but not the 8-byte RIFF header. A declared size other than UINT64_MAX is cut to 32
// bits. No pad byte follows an odd-sized chunk.
Bytes riff_wave(const std::vector<Chunk>& chunks, std::uint64_t declared_riff_size) {
  Bytes body;
  put_name(body, "WAVE");
  for (const Chunk& c : chunks) {
    put_name(body, c.name);
    put32(body, static_cast<std::uint32_t>(c.declared_size == UINT64_MAX ? c.data.size() : c.declared_size));
    body.insert(body.end(), c.data.begin(), c.data.end());
  }
  Bytes out;
  put_name(out, "RIFF");
  put32(out, static_cast<std::uint32_t>(declared_riff_size == UINT64_MAX ? body.size() : declared_riff_size));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// The byte rate is rate times block align, which holds when a block is one frame: mono 16-bit at
// 22,050 Hz gives 44,100.
Bytes format_chunk(std::uint16_t tag, int channels, int rate, int block_align, int bits) {
  Bytes f;
  put16(f, tag);
  put16(f, static_cast<std::uint32_t>(channels));
  put32(f, static_cast<std::uint32_t>(rate));
  put32(f, static_cast<std::uint32_t>(rate * block_align));
  put16(f, static_cast<std::uint32_t>(block_align));
  put16(f, static_cast<std::uint32_t>(bits));
  return f;
}

// Block align is one frame's bytes: stereo 16-bit gives 4.
Bytes pcm_format(int channels, int rate, int bits) {
  return format_chunk(1, channels, rate, channels * bits / 8, bits);
}

Bytes ms_adpcm_format(int channels, int rate, int block_align, int samples_per_block) {
  Bytes f = format_chunk(2, channels, rate, block_align, 4);
  // The byte rate field holds bytes per second of the encoded data.
  const auto byte_rate = static_cast<std::uint32_t>(
      static_cast<std::uint64_t>(rate) * block_align / samples_per_block);
  // Bytes 8 to 11 follow the tag, channels and rate. They are overwritten because an ADPCM block
  // holds many frames: 22,050 × 1024 / 1012 gives 22,311.
  f[8] = static_cast<std::uint8_t>(byte_rate);
  f[9] = static_cast<std::uint8_t>(byte_rate >> 8);
  f[10] = static_cast<std::uint8_t>(byte_rate >> 16);
  f[11] = static_cast<std::uint8_t>(byte_rate >> 24);
  constexpr int kCoefficients[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64},
                                       {240, 0}, {460, -208}, {392, -232}};
  // Extension size 32 is 2 bytes of samples per block, 2 of the pair count and 7 pairs of 4 bytes.
  // The uint16_t casts store negative coefficients in two's complement.
  put16(f, 4 + 7 * 4);  // extension size
  put16(f, static_cast<std::uint32_t>(samples_per_block));
  put16(f, 7);
  for (const auto& pair : kCoefficients) {
    put16(f, static_cast<std::uint16_t>(pair[0]));
    put16(f, static_cast<std::uint16_t>(pair[1]));
  }
  return f;
}

// Any bits value other than 8 gives 16-bit samples. 8-bit samples are unsigned: the high byte plus
// 128, so 0 becomes 128 and −32767 becomes 0.
Bytes sine_pcm(double frequency, double seconds, int channels, int rate, int bits, double amplitude) {
  const auto samples = sine_samples(frequency, seconds, channels, rate, amplitude);
  Bytes out;
  for (std::int16_t s : samples) {
    if (bits == 8) {
      out.push_back(static_cast<std::uint8_t>((s >> 8) + 128));
    } else {
      put16(out, static_cast<std::uint16_t>(s));
    }
  }
  return out;
}

Bytes sine_clip(double frequency, double seconds, int channels, int rate, int bits, double amplitude) {
  return riff_wave({{"fmt ", pcm_format(channels, rate, bits)},
                    {"data", sine_pcm(frequency, seconds, channels, rate, bits, amplitude)}});
}

Bytes burst_clip(double frequency, double burst_seconds, double gap_seconds, int rate) {
  Bytes samples = sine_pcm(frequency, burst_seconds, 1, rate, 16);
  // Each silent frame is two zero bytes of mono 16-bit: 0.06 s at 22,050 Hz adds 1,323 frames,
  // which is 2,646 bytes.
  samples.resize(samples.size() + static_cast<std::size_t>(std::lround(gap_seconds * rate)) * 2, 0);
  return riff_wave({{"fmt ", pcm_format(1, rate, 16)}, {"data", samples}});
}

// The length is chosen to fill exactly blocks × samples per block frames. Stereo 1,024-byte blocks
// and mono 512-byte blocks both give 1,012. The amplitude is fixed at 0.4.
Bytes adpcm_sine_clip(double frequency, int blocks, int channels, int rate, int block_align) {
  const int per_block = ms_adpcm_samples_per_block(block_align, channels);
  const double seconds = static_cast<double>(blocks) * per_block / rate;
  const auto pcm = sine_samples(frequency, seconds, channels, rate, 0.4);
  return riff_wave({{"fmt ", ms_adpcm_format(channels, rate, block_align, per_block)},
                    {"data", encode_ms_adpcm(pcm, channels, block_align)}});
}

}  // namespace sound_test
