// SPDX-License-Identifier: GPL-3.0-or-later
// Builds stored little-endian bytes: the counterpart of ByteReader. Texts are
// given as UTF-8 and stored as GBK; a text GBK cannot hold (or a zero byte in
// a zero-terminated text) throws FormatError naming the field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/format/segment.h"

namespace rt::format {

class ByteWriter {
 public:
  void u8(std::uint8_t v) { out_.push_back(v); }
  void u16(std::uint16_t v);
  void u32(std::uint32_t v);
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void zeros(std::size_t count) { out_.insert(out_.end(), count, 0); }
  void bytes(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }

  void zero_terminated_text(std::string_view utf8, std::string_view field);
  void counted_text(std::string_view utf8, std::string_view field);
  void byte_block(std::span<const std::uint8_t> b, std::string_view field);

  // A 32-bit length of `count` bytes; FormatError when it does not fit.
  void length(std::size_t count, std::string_view field);
  // Overwrites four bytes written earlier (for sizes known only afterwards).
  void patch_u32(std::size_t at, std::uint32_t v);

  std::size_t size() const { return out_.size(); }
  std::vector<std::uint8_t> take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

// UTF-8 as GBK bytes; FormatError naming `field` when GBK cannot hold it.
std::vector<std::uint8_t> encode_stored_text(std::string_view utf8, std::string_view field);

}  // namespace rt::format
