// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the format and the samples of a RIFF/WAVE clip.
//
// Plain byte handling with no audio library behind it, so that it can be
// fuzzed on its own. The walk follows the rules the wave player starts by:
// chunks from byte 12, each a 4-byte name, a 32-bit little-endian size and the
// data, the next chunk right after the data (no padding to an even length);
// the first "fmt " and the first "data" chunk count; the walk stops when both
// are found or when it has covered the RIFF size from bytes 4 to 7.
//
// Clips come from outside, so the walk is also bounded by the bytes that are
// really there: a RIFF size larger than the clip ends the walk at the clip's
// end, and a chunk whose size runs past the end is cut to the bytes present
// (a cut-off clip plays what it has) and ends the walk.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace rt::sound {

// At least 12 bytes, "RIFF" at byte 0 and "WAVE" at byte 8.
bool looks_like_wave(std::span<const std::uint8_t> clip);
// More than 4 bytes and "MThd" at byte 0.
bool looks_like_midi(std::span<const std::uint8_t> clip);

struct WaveChunks {
  std::span<const std::uint8_t> format;   // data of the first "fmt " chunk
  std::span<const std::uint8_t> samples;  // data of the first "data" chunk
  bool has_format = false;                // a "fmt " chunk was found (its data may be empty)
  bool has_samples = false;               // a "data" chunk was found
};

// The chunk walk. Nothing when the clip is shorter than 36 bytes or is not
// RIFF ... WAVE. The spans point into the clip.
std::optional<WaveChunks> walk_wave_chunks(std::span<const std::uint8_t> clip);

// What a wave player needs to start: a format and non-empty samples.
bool has_playable_parts(const WaveChunks& chunks);

}  // namespace rt::sound
