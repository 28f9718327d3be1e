// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sound/adpcm_encoder.h"

#include <algorithm>
#include <cstdlib>

namespace sound_test {
namespace {

// The adaptation table of the MS ADPCM decoder.
constexpr int kAdapt[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                            768, 614, 512, 409, 307, 230, 230, 230};
// Coefficient pair 0 (256, 0) predicts from the last sample alone.
constexpr int kCoef1 = 256;
constexpr int kCoef2 = 0;

struct ChannelState {
  int sample1 = 0;  // most recent decoded sample
  int sample2 = 0;
  int delta = 16;
};

void put16(std::vector<std::uint8_t>& out, int v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// Chooses the nibble whose decoded value comes closest, and updates the
// state exactly as the decoder will.
int encode_nibble(ChannelState& s, int sample) {
  const int predicted = (s.sample1 * kCoef1 + s.sample2 * kCoef2) / 256;
  int code = (sample - predicted) / s.delta;
  code = std::clamp(code, -8, 7);
  int decoded = std::clamp(predicted + code * s.delta, -32768, 32767);
  s.sample2 = s.sample1;
  s.sample1 = decoded;
  const int nibble = code & 0x0F;
  s.delta = std::max(16, kAdapt[nibble] * s.delta / 256);
  return nibble;
}

}  // namespace

int ms_adpcm_samples_per_block(int block_align, int channels) {
  return (block_align - 7 * channels) * 2 / channels + 2;
}

std::vector<std::uint8_t> encode_ms_adpcm(const std::vector<std::int16_t>& interleaved,
                                          int channels, int block_align) {
  const int per_block = ms_adpcm_samples_per_block(block_align, channels);
  const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
  const std::size_t blocks = (frames + per_block - 1) / per_block;
  auto sample_at = [&](std::size_t frame, int channel) -> int {
    return frame < frames ? interleaved[frame * channels + channel] : 0;
  };

  std::vector<std::uint8_t> out;
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::size_t first = b * per_block;
    std::vector<ChannelState> state(channels);
    // Header: predictor indices, deltas, then the second and the first sample.
    for (int c = 0; c < channels; ++c) out.push_back(0);
    for (int c = 0; c < channels; ++c) put16(out, state[c].delta);
    for (int c = 0; c < channels; ++c) put16(out, sample_at(first + 1, c));
    for (int c = 0; c < channels; ++c) put16(out, sample_at(first, c));
    for (int c = 0; c < channels; ++c) {
      state[c].sample1 = sample_at(first + 1, c);
      state[c].sample2 = sample_at(first, c);
    }
    // Nibbles, high nibble first, channels interleaved.
    int pending = -1;
    for (int i = 2; i < per_block; ++i) {
      for (int c = 0; c < channels; ++c) {
        const int nibble = encode_nibble(state[c], sample_at(first + i, c));
        if (pending < 0) {
          pending = nibble << 4;
        } else {
          out.push_back(static_cast<std::uint8_t>(pending | nibble));
          pending = -1;
        }
      }
    }
    if (pending >= 0) out.push_back(static_cast<std::uint8_t>(pending));
  }
  return out;
}

}  // namespace sound_test
