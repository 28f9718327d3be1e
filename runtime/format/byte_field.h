// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of a block's byte field (a picture, an icon, a clip): a copy the
// block owns, or a view of the stored data they were read from, where that
// data outlives the block (the program's own window templates). Viewing saves
// copying the pictures of every window the program opens.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace rt::format {

// What a block read from stored bytes keeps of its byte fields.
enum class Keep {
  copies,  // its own copies: the stored bytes may go once it is read
  views,   // views of the stored bytes, which must outlive the block
};

class ByteField {
 public:
  ByteField() = default;
  // Owned bytes; implicit, so that a block's field is set from bytes as they come.
  ByteField(std::vector<std::uint8_t> bytes) : owned_(std::move(bytes)) {}
  ByteField(std::initializer_list<std::uint8_t> bytes) : owned_(bytes) {}
  // A view of bytes that outlive this object and every copy of it.
  static ByteField view(std::span<const std::uint8_t> bytes) {
    ByteField viewed;
    viewed.view_ = bytes;
    viewed.viewing_ = true;
    return viewed;
  }

  std::span<const std::uint8_t> span() const { return viewing_ ? view_ : std::span<const std::uint8_t>(owned_); }
  // Implicit, so that it is read wherever bytes are read.
  operator std::span<const std::uint8_t>() const { return span(); }
  const std::uint8_t* data() const { return span().data(); }
  std::size_t size() const { return span().size(); }
  bool empty() const { return span().empty(); }
  auto begin() const { return span().begin(); }
  auto end() const { return span().end(); }
  bool is_view() const { return viewing_; }

  friend bool operator==(const ByteField& a, const ByteField& b) { return std::ranges::equal(a.span(), b.span()); }

 private:
  std::vector<std::uint8_t> owned_;
  std::span<const std::uint8_t> view_;
  bool viewing_ = false;
};

}  // namespace rt::format
