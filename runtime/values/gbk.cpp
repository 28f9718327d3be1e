// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/values/gbk.h"

#include <string_view>

#include "platform/text_codec.h"
#include "runtime/values/allocation.h"

namespace rt {
namespace {

using platform::TextCodecStep;
using Direction = TextCodecStep (*)(std::string_view, std::span<char>);

// Converts as much of `in` as is valid text, into `out` from `used` on,
// growing `out` when it runs out of room. Returns whether all of `in` was
// converted; otherwise `in` starts at the bytes that stopped it.
bool convert(Direction direction, std::string_view& in, std::string& out, std::size_t& used) {
  while (true) {
    const TextCodecStep step = direction(in, std::span<char>(out.data() + used, out.size() - used));
    in.remove_prefix(step.read);
    used += step.written;
    switch (step.stop) {
      case TextCodecStep::Stop::done:
        return true;
      case TextCodecStep::Stop::output_full:
        grow_text(out, out.size() * 2 + 16);
        continue;
      case TextCodecStep::Stop::bad_input:
        return false;
    }
    return false;
  }
}

// Length of the UTF-8 sequence that a lead byte announces (1 for a stray byte).
std::size_t utf8_sequence_length(unsigned char lead, const char* p, std::size_t left) {
  std::size_t n = 1;
  if (lead >= 0xC2 && lead <= 0xDF) n = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) n = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) n = 4;
  if (n > left) return 1;
  for (std::size_t i = 1; i < n; ++i) {
    if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

}  // namespace

std::optional<std::string> gbk_to_utf8(std::span<const std::uint8_t> gbk) {
  return gbk_to_utf8(std::string_view(reinterpret_cast<const char*>(gbk.data()), gbk.size()));
}

std::optional<std::string> gbk_to_utf8(std::string_view gbk) {
  if (gbk.empty()) return std::string();
  std::string out;
  grow_text(out, gbk.size() * 3 / 2 + 8);
  std::size_t used = 0;
  if (!convert(platform::gbk_to_utf8, gbk, out, used)) return std::nullopt;
  out.resize(used);
  return out;
}

std::optional<std::string> utf8_to_gbk(std::string_view utf8) {
  if (utf8.empty()) return std::string();
  std::string out;
  grow_text(out, utf8.size() + 8);
  std::size_t used = 0;
  if (!convert(platform::utf8_to_gbk, utf8, out, used)) return std::nullopt;
  out.resize(used);
  return out;
}

std::string gbk_to_utf8_lenient(std::span<const std::uint8_t> gbk) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  if (gbk.empty()) return out;
  grow_text(out, gbk.size() * 3 + 8);
  std::size_t used = 0;
  std::string_view in(reinterpret_cast<const char*>(gbk.data()), gbk.size());
  while (!in.empty()) {
    if (!convert(platform::gbk_to_utf8, in, out, used)) {
      // Replace the byte that could not start a character and go on after it.
      if (out.size() - used < kReplacement.size()) grow_text(out, out.size() * 2 + 16);
      out.replace(used, kReplacement.size(), kReplacement);
      used += kReplacement.size();
      in.remove_prefix(1);
    }
  }
  out.resize(used);
  return out;
}

std::string utf8_to_gbk_lenient(std::string_view utf8, char replacement) {
  std::string out;
  if (utf8.empty()) return out;
  grow_text(out, utf8.size() + 8);
  std::size_t used = 0;
  std::string_view in = utf8;
  while (!in.empty()) {
    if (!convert(platform::utf8_to_gbk, in, out, used)) {
      // A whole character GBK lacks is skipped as one; a broken sequence byte by byte.
      const std::size_t n = utf8_sequence_length(static_cast<unsigned char>(in.front()), in.data(), in.size());
      if (used == out.size()) grow_text(out, out.size() * 2 + 16);
      out[used++] = replacement;
      in.remove_prefix(n);
    }
  }
  out.resize(used);
  return out;
}

}  // namespace rt
