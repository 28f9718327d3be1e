// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/sound/wave_format.h"

#include <algorithm>

namespace rt::sound {
namespace {

constexpr std::uint16_t kTagPcm = 1;
constexpr std::uint16_t kTagMsAdpcm = 2;
constexpr std::size_t kPlainFormatBytes = 16;  // up to bits per sample
constexpr std::size_t kAdpcmSamplesPerBlockAt = 18;

std::uint16_t read_u16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t read_u32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(read_u16(bytes, at)) |
         static_cast<std::uint32_t>(read_u16(bytes, at + 2)) << 16;
}

// MS ADPCM: a block holds a 7-byte header per channel (which carries the
// first two frames) and then one 4-bit sample per channel and frame.
std::uint32_t adpcm_block_bytes(std::uint32_t samples_per_block, std::uint32_t channels) {
  return ((samples_per_block - 2) / 2 + 7) * channels;
}

std::optional<StreamFormat> adpcm_format(std::span<const std::uint8_t> chunk,
                                         std::uint16_t channels, std::uint32_t rate,
                                         std::uint16_t block_align) {
  // Samples per block come from the format's extension; a format without the
  // extension gets the count that fills its block.
  std::uint32_t per_block = 0;
  if (chunk.size() >= kAdpcmSamplesPerBlockAt + 2) {
    per_block = read_u16(chunk, kAdpcmSamplesPerBlockAt);
  } else if (block_align > 7u * channels) {
    per_block = (block_align - 7u * channels) * 2u / channels + 2u;
  }
  if (per_block < 2 || per_block % 2 != 0) return std::nullopt;
  if (adpcm_block_bytes(per_block, channels) != block_align) return std::nullopt;
  const auto layout = channels == 1 ? SampleLayout::mono_ms_adpcm : SampleLayout::stereo_ms_adpcm;
  return StreamFormat{layout, rate, block_align, per_block, 0};
}

}  // namespace

std::optional<StreamFormat> read_stream_format(std::span<const std::uint8_t> chunk) {
  if (chunk.size() < kPlainFormatBytes) return std::nullopt;
  const std::uint16_t tag = read_u16(chunk, 0);
  const std::uint16_t channels = read_u16(chunk, 2);
  const std::uint32_t rate = read_u32(chunk, 4);
  const std::uint16_t block_align = read_u16(chunk, 12);
  const std::uint16_t bits = read_u16(chunk, 14);
  if ((channels != 1 && channels != 2) || rate == 0) return std::nullopt;

  std::optional<StreamFormat> format;
  if (tag == kTagPcm && (bits == 8 || bits == 16)) {
    const std::uint32_t frame = channels * (bits / 8u);
    const SampleLayout layout = channels == 1 ? (bits == 8 ? SampleLayout::mono8 : SampleLayout::mono16)
                                              : (bits == 8 ? SampleLayout::stereo8 : SampleLayout::stereo16);
    format = StreamFormat{layout, rate, frame, 1, 0};
  } else if (tag == kTagMsAdpcm && bits == 4) {
    format = adpcm_format(chunk, channels, rate, block_align);
  }
  if (!format) return std::nullopt;

  // A buffer carries whole frames or blocks; a block larger than a buffer
  // gets a buffer of its own size.
  format->piece_bytes = std::max(format->block_bytes, kBufferBytes / format->block_bytes * format->block_bytes);
  return format;
}

std::size_t playable_bytes(const StreamFormat& format, std::size_t sample_bytes) {
  return sample_bytes / format.block_bytes * format.block_bytes;
}

}  // namespace rt::sound
