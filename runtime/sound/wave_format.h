// SPDX-License-Identifier: GPL-3.0-or-later
// The sample layouts a wave player can hand to OpenAL, read from a clip's
// "fmt " chunk. Plain byte handling, no audio library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace rt::sound {

enum class SampleLayout { mono8, mono16, stereo8, stereo16, mono_ms_adpcm, stereo_ms_adpcm };

struct StreamFormat {
  SampleLayout layout;
  std::uint32_t rate;               // frames per second
  std::uint32_t block_bytes;        // bytes of one frame (PCM) or one ADPCM block
  std::uint32_t samples_per_block;  // 1 for PCM; frames in one ADPCM block
  std::uint32_t piece_bytes;        // bytes per output buffer: whole frames or blocks
};

inline constexpr std::size_t kBufferCount = 20;
inline constexpr std::uint32_t kBufferBytes = 15360;

// Nothing when the format chunk is too short or names a format the player
// cannot stream (not PCM 8/16-bit or MS ADPCM 4-bit, not one or two channels,
// a rate of 0, an ADPCM block that does not match its samples per block).
std::optional<StreamFormat> read_stream_format(std::span<const std::uint8_t> format_chunk);

// The part of the samples that can be played: whole frames or whole blocks.
std::size_t playable_bytes(const StreamFormat& format, std::size_t sample_bytes);

}  // namespace rt::sound
