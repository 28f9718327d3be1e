// SPDX-License-Identifier: GPL-3.0-or-later
// Wave clips made in code for the sound tests and the latency benchmark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound_test {

using Bytes = std::vector<std::uint8_t>;

// One RIFF chunk: a 4-character name, its size field and its data. The size
// field is normally the data's size; tests set it otherwise on purpose.
struct Chunk {
  std::string name;
  Bytes data;
  std::uint64_t declared_size = UINT64_MAX;  // UINT64_MAX: the data's size
};

// "RIFF", the RIFF size (given, or the true one), "WAVE", then the chunks
// back to back without padding.
Bytes riff_wave(const std::vector<Chunk>& chunks, std::uint64_t declared_riff_size = UINT64_MAX);

// A PCM "fmt " chunk's 16 bytes.
Bytes pcm_format(int channels, int rate, int bits);
// A general "fmt " chunk (tag, channels, rate, block align, bits, and for MS
// ADPCM the extension with samples per block and the seven coefficient pairs).
Bytes format_chunk(std::uint16_t tag, int channels, int rate, int block_align, int bits);
Bytes ms_adpcm_format(int channels, int rate, int block_align, int samples_per_block);

// A sine tone (every channel alike) as PCM samples.
Bytes sine_pcm(double frequency, double seconds, int channels, int rate, int bits,
               double amplitude = 0.4);
// A full PCM clip: fmt then data.
Bytes sine_clip(double frequency, double seconds, int channels = 1, int rate = 22050,
                int bits = 16, double amplitude = 0.4);
// A clip of a tone burst followed by silence of the same length, for loops.
Bytes burst_clip(double frequency, double burst_seconds, double gap_seconds, int rate = 22050);

// A stereo or mono MS ADPCM clip of a sine tone, `blocks` blocks long.
Bytes adpcm_sine_clip(double frequency, int blocks, int channels = 2, int rate = 22050,
                      int block_align = 1024);

}  // namespace sound_test
