// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/format/blocks/log_font.h"

#include <cstring>

namespace rt::format {
namespace {
constexpr std::size_t kFaceSize = 32;
}

LogFont read_log_font(ByteReader& r, std::string_view field) {
  ByteReader f = r.sub(kLogFontSize, field);
  LogFont font;
  font.height = f.i32("font height");
  font.width = f.i32("font width");
  font.escapement = f.i32("font escapement");
  font.orientation = f.i32("font orientation");
  font.weight = f.i32("font weight");
  font.italic = f.u8("font italic");
  font.underline = f.u8("font underline");
  font.strike_out = f.u8("font strike-out");
  font.charset = f.u8("font charset");
  font.out_precision = f.u8("font out precision");
  font.clip_precision = f.u8("font clip precision");
  font.quality = f.u8("font quality");
  font.pitch_and_family = f.u8("font pitch and family");
  const std::size_t at = f.position();
  const auto face = f.take(kFaceSize, "font face name");
  const void* zero = std::memchr(face.data(), 0, face.size());
  if (!zero) f.fail("font face name without its terminating zero");
  const auto length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - face.data());
  font.face_name = decode_stored_text(face.first(length), "font face name", at);
  return font;
}

void write_log_font(ByteWriter& w, const LogFont& font, std::string_view field) {
  w.i32(font.height);
  w.i32(font.width);
  w.i32(font.escapement);
  w.i32(font.orientation);
  w.i32(font.weight);
  w.u8(font.italic);
  w.u8(font.underline);
  w.u8(font.strike_out);
  w.u8(font.charset);
  w.u8(font.out_precision);
  w.u8(font.clip_precision);
  w.u8(font.quality);
  w.u8(font.pitch_and_family);
  if (font.face_name.find('\0') != std::string::npos) {
    throw FormatError{std::string(field) + ": face name holds a zero byte"};
  }
  const auto face = encode_stored_text(font.face_name, field);
  if (face.size() >= kFaceSize) throw FormatError{std::string(field) + ": face name longer than 31 bytes"};
  w.bytes(face);
  w.zeros(kFaceSize - face.size());
}

std::optional<LogFont> read_font_block(ByteReader& r, std::string_view field) {
  const std::uint32_t length = r.u32(field);
  if (length == 0) return std::nullopt;
  if (length != kLogFontSize) {
    r.fail(std::string(field) + " of " + std::to_string(length) + " bytes, expected 60");
  }
  return read_log_font(r, field);
}

void write_font_block(ByteWriter& w, const std::optional<LogFont>& font, std::string_view field) {
  if (!font) {
    w.u32(0);
    return;
  }
  w.u32(kLogFontSize);
  write_log_font(w, *font, field);
}

}  // namespace rt::format
