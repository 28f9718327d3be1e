// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/sound/riff.h"

#include <algorithm>
#include <cstring>

namespace rt::sound {
namespace {

// Recognises RIFF/WAVE and MIDI clips by their four-byte tags. It walks a wave clip's chunks for
// the first "fmt " and the first "data" chunk, and returns spans into the caller's clip, so the
// result lasts only as long as the clip does.
bool has_tag(std::span<const std::uint8_t> bytes, std::size_t at, const char (&tag)[5]) {
  return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// Little-endian: the bytes 01 02 03 04 read as 0x04030201. The caller must make sure four bytes
// exist at `at`; the walk does this because a header needs at + 8 <= riff_end <= clip.size().
std::uint32_t read_u32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

constexpr std::size_t kMinimumWaveBytes = 36;
constexpr std::size_t kFirstChunk = 12;
constexpr std::size_t kChunkHeader = 8;

}  // namespace

bool looks_like_wave(std::span<const std::uint8_t> clip) {
  return clip.size() >= 12 && has_tag(clip, 0, "RIFF") && has_tag(clip, 8, "WAVE");
}

bool looks_like_midi(std::span<const std::uint8_t> clip) {
  return clip.size() > 4 && has_tag(clip, 0, "MThd");
}

std::optional<WaveChunks> walk_wave_chunks(std::span<const std::uint8_t> clip) {
  if (clip.size() < kMinimumWaveBytes || !looks_like_wave(clip)) return std::nullopt;

  // The RIFF size counts the bytes after the size field itself. 64-bit sums
  // keep a size near 4 GiB from wrapping round.
  const std::uint64_t riff_end =
      std::min<std::uint64_t>(std::uint64_t{8} + read_u32(clip, 4), clip.size());

  WaveChunks found;
  std::uint64_t at = kFirstChunk;
  // A trailing fragment shorter than a chunk header is ignored.
  while (at + kChunkHeader <= riff_end && !(found.has_format && found.has_samples)) {
    const std::size_t header = static_cast<std::size_t>(at);
    const std::uint64_t size = read_u32(clip, header + 4);
    const std::uint64_t data_at = at + kChunkHeader;
    // Example: in a 100-byte clip, a chunk whose data starts at 44 and claims 1000 bytes gets
    // data_end 100, so its span is 56 bytes, and the check below ends the walk.
    const std::uint64_t data_end = std::min<std::uint64_t>(data_at + size, clip.size());
    const auto data = clip.subspan(static_cast<std::size_t>(data_at),
                                   static_cast<std::size_t>(data_end - data_at));
    if (!found.has_format && has_tag(clip, header, "fmt ")) {
      found.format = data;
      found.has_format = true;
    } else if (!found.has_samples && has_tag(clip, header, "data")) {
      found.samples = data;
      found.has_samples = true;
    }
    if (data_at + size > clip.size()) break;  // cut off: nothing can follow
    at = data_at + size;
  }
  return found;
}

// A "fmt " chunk with empty data still passes here; read_stream_format later gives no format for
// it, and the player then stays silent.
bool has_playable_parts(const WaveChunks& chunks) {
  return chunks.has_format && !chunks.samples.empty();
}

}  // namespace rt::sound
