// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/format/byte_reader.h"

#include <cstring>

#include "runtime/values/gbk.h"

namespace rt::format {

// The message uses position(), which includes base_, so a failure inside a sub-reader names the
// byte's offset in the whole input.
void ByteReader::fail(std::string_view problem) const {
  throw FormatError{std::string(problem) + " (at byte " + std::to_string(position()) + ")"};
}

// Every fixed-size read passes through here. Comparing count with remaining(), not pos_ + count
// with the size, keeps a huge count from overflowing. The returned span points into the reader's
// own bytes, and nothing is copied.
std::span<const std::uint8_t> ByteReader::take(std::size_t count, std::string_view field) {
  if (count > remaining()) {
    fail("truncated: " + std::string(field) + " needs " + std::to_string(count) +
         " bytes, " + std::to_string(remaining()) + " left");
  }
  const auto out = bytes_.subspan(pos_, count);
  pos_ += count;
  return out;
}

// Hands over everything left, possibly nothing, and leaves the reader at_end().
std::span<const std::uint8_t> ByteReader::rest() {
  const auto out = bytes_.subspan(pos_);
  pos_ = bytes_.size();
  return out;
}

// start is taken before take() moves pos_, so the child's base is the absolute position of its
// first byte. The child keeps this reader's Keep mode.
ByteReader ByteReader::sub(std::size_t count, std::string_view field) {
  const std::size_t start = position();
  return ByteReader(take(count, field), start, keep_);
}

std::uint8_t ByteReader::u8(std::string_view field) { return take(1, field)[0]; }

std::uint16_t ByteReader::u16(std::string_view field) {
  const auto b = take(2, field);
  // Little-endian: bytes 0x34 0x12 give 0x1234.
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t ByteReader::u32(std::string_view field) {
  const auto b = take(4, field);
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
         (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

// gbk_to_utf8 signals text that is not valid GBK with an empty result, which becomes FormatError
// naming the field and the position given by the caller.
std::string decode_stored_text(std::span<const std::uint8_t> gbk, std::string_view field,
                               std::size_t position) {
  auto text = gbk_to_utf8(gbk);
  if (!text) {
    throw FormatError{std::string(field) + " is not valid GBK text (at byte " +
                      std::to_string(position) + ")"};
  }
  return std::move(*text);
}

std::string ByteReader::zero_terminated_text(std::string_view field) {
  const std::size_t start = position();
  const auto left = bytes_.subspan(pos_);
  // memchr is not called on an empty remainder, so a missing terminator at the very end still
  // fails cleanly.
  const void* zero = left.empty() ? nullptr : std::memchr(left.data(), 0, left.size());
  if (!zero) fail("truncated: " + std::string(field) + " has no terminating zero");
  // For example, remaining bytes 'a' 'b' 0 give length 2. take() consumes the two text bytes, and
  // the next line steps over the zero, which memchr found inside the bytes.
  const auto length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - left.data());
  const auto text = take(length, field);
  pos_ += 1;  // the terminator
  return decode_stored_text(text, field, start);
}

std::string ByteReader::counted_text(std::string_view field) {
  const std::uint32_t length = u32(field);
  // Taken after the length word, so a decoding error names the first text byte, not the length.
  const std::size_t start = position();
  return decode_stored_text(take(length, field), field, start);
}

std::span<const std::uint8_t> ByteReader::byte_block_view(std::string_view field) {
  // A forged length fails in take() before anything is copied.
  const std::uint32_t length = u32(field);
  return take(length, field);
}

ByteField ByteReader::byte_field(std::string_view field) {
  const auto view = byte_block_view(field);
  // The view points into the bytes given to this reader, so those bytes must outlive the block
  // that keeps it.
  if (keep_ == Keep::views) return ByteField::view(view);
  return ByteField(std::vector<std::uint8_t>(view.begin(), view.end()));
}

void ByteReader::expect_items(std::uint64_t count, std::size_t min_item_size,
                              std::string_view field) const {
  // Dividing, rather than multiplying count by min_item_size, cannot overflow. For example, 1000
  // items of 4 bytes need at least 4000 bytes left. A zero item size skips the check.
  if (min_item_size != 0 && count > remaining() / min_item_size) {
    fail("truncated: " + std::to_string(count) + " " + std::string(field) +
         " cannot fit in the " + std::to_string(remaining()) + " bytes left");
  }
}

}  // namespace rt::format
