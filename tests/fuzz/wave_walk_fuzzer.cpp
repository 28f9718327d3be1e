// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the RIFF/WAVE chunk walk and the format reading that decide whether
// a clip starts a wave player: no read outside the clip, no endless walk, and
// what they find lies inside the clip.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "runtime/sound/riff.h"
#include "runtime/sound/wave_format.h"

namespace {

bool inside(std::span<const std::uint8_t> whole, std::span<const std::uint8_t> part) {
  if (part.empty()) return true;
  return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> clip(data, size);
  rt::sound::looks_like_midi(clip);
  const auto chunks = rt::sound::walk_wave_chunks(clip);
  if (!chunks) return 0;
  if (!rt::sound::looks_like_wave(clip) || size < 36) std::abort();
  if (!inside(clip, chunks->format) || !inside(clip, chunks->samples)) std::abort();
  if (!chunks->has_format) return 0;
  if (const auto format = rt::sound::read_stream_format(chunks->format)) {
    const std::size_t playable = rt::sound::playable_bytes(*format, chunks->samples.size());
    if (playable > chunks->samples.size() || playable % format->block_bytes != 0) std::abort();
    if (format->piece_bytes == 0 || format->piece_bytes % format->block_bytes != 0) std::abort();
  }
  return 0;
}
