// SPDX-License-Identifier: GPL-3.0-or-later
// The stored font description: a Windows LOGFONTA of 60 bytes (five 32-bit
// values, eight bytes, a 32-byte face name in GBK ended by a zero). Stored
// either bare or as a byte block of length 60 (length 0: no font, use the
// control's default).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/format/byte_reader.h"
#include "runtime/format/byte_writer.h"

namespace rt::format {

inline constexpr std::size_t kLogFontSize = 60;
inline constexpr std::uint8_t kCharsetAnsi = 0;
inline constexpr std::uint8_t kCharsetGb2312 = 134;

struct LogFont {
  std::int32_t height = 0;  // negative: character height in pixels
  std::int32_t width = 0;
  std::int32_t escapement = 0;
  std::int32_t orientation = 0;
  std::int32_t weight = 400;  // 400 normal, 700 bold
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strike_out = 0;
  std::uint8_t charset = kCharsetAnsi;
  std::uint8_t out_precision = 0;
  std::uint8_t clip_precision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitch_and_family = 0;
  std::string face_name;  // UTF-8; at most 31 bytes once stored as GBK
  friend bool operator==(const LogFont&, const LogFont&) = default;
};

// A bare 60-byte LOGFONTA.
LogFont read_log_font(ByteReader& r, std::string_view field);
void write_log_font(ByteWriter& w, const LogFont& font, std::string_view field);

// A font byte block: length 0 (none) or 60.
std::optional<LogFont> read_font_block(ByteReader& r, std::string_view field);
void write_font_block(ByteWriter& w, const std::optional<LogFont>& font, std::string_view field);

}  // namespace rt::format
