// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/format/blocks/log_font.h"

#include <cstring>

#include "runtime/format/blocks/block_fields.h"

namespace rt::format {
namespace {
// The thirteen number fields take 5×4 + 8 = 28 bytes. Adding these 32 bytes gives kLogFontSize,
// 60.
constexpr std::size_t kFaceSize = 32;

// The fields before the face name, in stored order.
void number_fields(auto& io, auto& font) {
  io.field(font.height, "font height");
  io.field(font.width, "font width");
  io.field(font.escapement, "font escapement");
  io.field(font.orientation, "font orientation");
  io.field(font.weight, "font weight");
  io.field(font.italic, "font italic");
  io.field(font.underline, "font underline");
  io.field(font.strike_out, "font strike-out");
  io.field(font.charset, "font charset");
  io.field(font.out_precision, "font out precision");
  io.field(font.clip_precision, "font clip precision");
  io.field(font.quality, "font quality");
  io.field(font.pitch_and_family, "font pitch and family");
}

}  // namespace

LogFont read_log_font(ByteReader& r, std::string_view field) {
  // Works on a sub-reader of exactly 60 bytes, so the reads below stay inside the font.
  ByteReader f = r.sub(kLogFontSize, field);
  LogFont font;
  FieldReader io(f);
  number_fields(io, font);
  // Records where the face name starts, so that decode_stored_text can report that offset.
  const std::size_t at = f.position();
  const auto face = f.take(kFaceSize, "font face name");
  // The first zero ends the name, and the bytes after it are ignored. A 32-byte face with no zero
  // at all fails.
  const void* zero = std::memchr(face.data(), 0, face.size());
  if (!zero) f.fail("font face name without its terminating zero");
  const auto length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - face.data());
  font.face_name = decode_stored_text(face.first(length), "font face name", at);
  return font;
}

void write_log_font(ByteWriter& w, const LogFont& font, std::string_view field) {
  FieldWriter io(w);
  number_fields(io, font);
  // A zero byte is rejected because the reader stops at the first zero and would cut the name
  // short.
  if (font.face_name.find('\0') != std::string::npos) {
    throw FormatError{std::string(field) + ": face name holds a zero byte"};
  }
  const auto face = encode_stored_text(font.face_name, field);
  // At most 31 encoded bytes are allowed, which leaves at least one zero as terminator. For
  // example, a 10-byte name is followed by 22 zeros.
  if (face.size() >= kFaceSize) throw FormatError{std::string(field) + ": face name longer than 31 bytes"};
  w.bytes(face);
  w.zeros(kFaceSize - face.size());
}

// A length of 0 gives no font, 60 gives a font read bare, and any other length fails.
std::optional<LogFont> read_font_block(ByteReader& r, std::string_view field) {
  const std::uint32_t length = r.u32(field);
  if (length == 0) return std::nullopt;
  if (length != kLogFontSize) {
    r.fail(std::string(field) + " of " + std::to_string(length) + " bytes, expected 60");
  }
  return read_log_font(r, field);
}

// No font is written as length 0 with no body. Otherwise the length 60 is followed by the 60 font
// bytes.
void write_font_block(ByteWriter& w, const std::optional<LogFont>& font, std::string_view field) {
  if (!font) {
    w.u32(0);
    return;
  }
  w.u32(kLogFontSize);
  write_log_font(w, *font, field);
}

}  // namespace rt::format
