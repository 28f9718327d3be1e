// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/format/byte_writer.h"

#include <algorithm>
#include <limits>
#include <string>

#include "runtime/values/gbk.h"

namespace rt::format {

// utf8_to_gbk signals text GBK cannot hold with an empty result. The bytes are copied into a
// vector so callers can store their count before them.
std::vector<std::uint8_t> encode_stored_text(std::string_view utf8, std::string_view field) {
  auto gbk = utf8_to_gbk(utf8);
  if (!gbk) throw FormatError{std::string(field) + " cannot be stored as GBK text"};
  return std::vector<std::uint8_t>(gbk->begin(), gbk->end());
}

void ByteWriter::u16(std::uint16_t v) {
  out_.push_back(static_cast<std::uint8_t>(v));
  out_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::u32(std::uint32_t v) {
  // Least significant byte first: 0x12345678 is written as 78 56 34 12.
  for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The check runs before anything is written, so a count above 4294967295 throws and leaves no
// truncated length in the output.
void ByteWriter::length(std::size_t count, std::string_view field) {
  if (count > std::numeric_limits<std::uint32_t>::max()) {
    throw FormatError{std::string(field) + " is too long to store"};
  }
  u32(static_cast<std::uint32_t>(count));
}

void ByteWriter::patch_u32(std::size_t at, std::uint32_t v) {
  // at() throws std::out_of_range if the four bytes at `at` have not been written yet.
  for (int i = 0; i < 4; ++i) out_.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

void ByteWriter::zero_terminated_text(std::string_view utf8, std::string_view field) {
  // A zero inside the text would end it early when it is read back, so it is refused before
  // encoding.
  if (utf8.find('\0') != std::string_view::npos) {
    throw FormatError{std::string(field) + " holds a zero byte and cannot be stored zero-terminated"};
  }
  bytes(encode_stored_text(utf8, field));
  u8(0);
}

void ByteWriter::counted_text(std::string_view utf8, std::string_view field) {
  // The stored length is the GBK byte count, not the UTF-8 one, because the reader takes that many
  // stored bytes.
  const auto gbk = encode_stored_text(utf8, field);
  length(gbk.size(), field);
  bytes(gbk);
}

void ByteWriter::byte_block(std::span<const std::uint8_t> b, std::string_view field) {
  length(b.size(), field);
  bytes(b);
}

}  // namespace rt::format
