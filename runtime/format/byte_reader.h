// SPDX-License-Identifier: GPL-3.0-or-later
// A bounds-checked cursor over stored little-endian bytes. Every read that
// does not fit in what is left throws FormatError naming the field and the
// byte position, so a forged count or length can never read outside the data
// or make the reader allocate more than the data could hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/format/segment.h"
#include "runtime/format/byte_field.h"

namespace rt::format {

class ByteReader {
 public:
  // `base` is the position of the first byte within the whole input, so that
  // messages from a nested reader (a record, a block) name absolute positions.
  // `keep` says what byte_field() gives: copies, or views of `bytes`.
  explicit ByteReader(std::span<const std::uint8_t> bytes, std::size_t base = 0, Keep keep = Keep::copies)
      : bytes_(bytes), base_(base), keep_(keep) {}

  std::size_t position() const { return base_ + pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }
  bool at_end() const { return pos_ == bytes_.size(); }

  std::uint8_t u8(std::string_view field);
  std::uint16_t u16(std::string_view field);
  std::uint32_t u32(std::string_view field);
  std::int32_t i32(std::string_view field) { return static_cast<std::int32_t>(u32(field)); }

  std::span<const std::uint8_t> take(std::size_t count, std::string_view field);
  void skip(std::size_t count, std::string_view field) { take(count, field); }
  std::span<const std::uint8_t> rest();
  // A reader over the next `count` bytes; this reader moves past them.
  ByteReader sub(std::size_t count, std::string_view field);

  // GBK text ended by a zero byte, as UTF-8.
  std::string zero_terminated_text(std::string_view field);
  // 32-bit byte length, then that many GBK bytes, as UTF-8.
  std::string counted_text(std::string_view field);
  // 32-bit byte length, then that many bytes.
  std::span<const std::uint8_t> byte_block_view(std::string_view field);
  // The same, copied or viewed as the reader was made to keep them.
  ByteField byte_field(std::string_view field);

  // Checks that `count` items of at least `min_item_size` bytes each can still
  // follow, before anything is reserved for them.
  void expect_items(std::uint64_t count, std::size_t min_item_size, std::string_view field) const;

  [[noreturn]] void fail(std::string_view problem) const;

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t base_;
  Keep keep_;
  std::size_t pos_ = 0;
};

// GBK bytes as UTF-8; FormatError (with `field`) when they are not valid GBK.
std::string decode_stored_text(std::span<const std::uint8_t> gbk, std::string_view field,
                               std::size_t position);

}  // namespace rt::format
