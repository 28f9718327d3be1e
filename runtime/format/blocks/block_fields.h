// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of field a stored block is made of, and the three walks over a
// block's fields: reading them from stored bytes, writing them, and gathering
// the texts that are stored as GBK. A block type lists its fields once, in
// stored order, as `fields(io, block)` calling io.field(member, name) and
// friends; that one list serves every walk, so reading and writing cannot
// drift apart. The name is what a message about the field calls it.
//
// The kind of a field follows from its C++ type:
//   a number of 1, 2 or 4 bytes, or an enumeration: little-endian, as its bits
//   bool                      32 bits; any value but 0 reads as true
//   std::array<std::uint8_t>  that many bytes as they are
//   any other std::array      each element in turn, under the array's name
//   std::string               a counted GBK text
//   ByteField                 a counted byte block (a picture, an icon, a clip)
//   std::optional<LogFont>    a font block: length 0 (none) or 60, then the font
//   LogFont                   a bare 60-byte font
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/format/blocks/log_font.h"
#include "runtime/format/byte_field.h"
#include "runtime/format/byte_reader.h"
#include "runtime/format/byte_writer.h"

namespace rt::format {

// How a list of items stores its count, ahead of the items.
struct ListLayout {
  std::string_view count;       // the count's name
  std::string_view items;       // the items' name, for a count the bytes left cannot hold
  std::size_t min_item_size;    // the fewest bytes one item takes
  std::string_view long_count;  // set: the count is 16 bits, and 0xFFFF means a 32-bit count follows
  std::string_view stored_as;   // the list's name, for a count too large to store
};

namespace fields_detail {

inline constexpr std::uint16_t kLongCount = 0xFFFF;

template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

template <class T>
inline constexpr bool kIsBytes = std::is_same_v<T, std::array<std::uint8_t, std::tuple_size<T>::value>>;

// A number or an enumeration of 1, 2 or 4 bytes, stored as its bits.
template <class T>
inline constexpr bool kIsNumber = (std::is_integral_v<T> || std::is_enum_v<T>) && !std::is_same_v<T, bool> &&
                                  (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4);

template <class T>
inline constexpr bool kNoSuchKind = false;

// Reading and writing take the fields a version added only from that version on.
struct StoredVersions {
  template <class Block>
  static bool from_version(const Block& b, std::uint32_t version) { return b.version >= version; }
};

}  // namespace fields_detail

// Reads fields from stored bytes; a field that does not fit throws FormatError.
class FieldReader : public fields_detail::StoredVersions {
 public:
  explicit FieldReader(ByteReader& r) : r_(r) {}

  template <class T>
  void field(T& v, std::string_view name) {
    using namespace fields_detail;
    if constexpr (std::is_same_v<T, bool>) {
      v = r_.u32(name) != 0;
    } else if constexpr (kIsNumber<T>) {
      if constexpr (sizeof(T) == 1) v = static_cast<T>(r_.u8(name));
      if constexpr (sizeof(T) == 2) v = static_cast<T>(r_.u16(name));
      if constexpr (sizeof(T) == 4) v = static_cast<T>(r_.u32(name));
    } else if constexpr (IsArray<T>::value) {
      if constexpr (kIsBytes<T>) {
        const auto bytes = r_.take(v.size(), name);
        std::copy(bytes.begin(), bytes.end(), v.begin());
      } else {
        for (auto& element : v) field(element, name);
      }
    } else if constexpr (std::is_same_v<T, std::string>) {
      v = r_.counted_text(name);
    } else if constexpr (std::is_same_v<T, ByteField>) {
      v = r_.byte_field(name);
    } else if constexpr (std::is_same_v<T, std::optional<LogFont>>) {
      v = read_font_block(r_, name);
    } else if constexpr (std::is_same_v<T, LogFont>) {
      v = read_log_font(r_, name);
    } else {
      static_assert(kNoSuchKind<T>, "a block field of a type the stored form has no kind for");
    }
  }

  // The count, then each item read by item(io, one) into a new T.
  template <class T, class Item>
  void list(std::vector<T>& items, const ListLayout& layout, Item&& item) {
    std::uint32_t count = 0;
    if (layout.long_count.empty()) {
      count = r_.u32(layout.count);
    } else {
      count = r_.u16(layout.count);
      if (count == fields_detail::kLongCount) count = r_.u32(layout.long_count);
    }
    r_.expect_items(count, layout.min_item_size, layout.items);
    items.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      T one;
      item(*this, one);
      items.push_back(std::move(one));
    }
  }

  // A byte block holding fields of its own, read by inner(io). An empty one
  // leaves them at their defaults; bytes after them are passed over.
  template <class Inner>
  void nested(std::string_view name, Inner&& inner) {
    const std::uint32_t size = r_.u32(name);
    ByteReader bytes = r_.sub(size, name);
    if (bytes.at_end()) return;
    FieldReader io(bytes);
    inner(io);
  }

 private:
  ByteReader& r_;
};

// Writes fields in their stored form; a text the stored form cannot hold
// throws FormatError.
class FieldWriter : public fields_detail::StoredVersions {
 public:
  explicit FieldWriter(ByteWriter& w) : w_(w) {}

  template <class T>
  void field(const T& v, std::string_view name) {
    using namespace fields_detail;
    if constexpr (std::is_same_v<T, bool>) {
      w_.u32(v ? 1 : 0);
    } else if constexpr (kIsNumber<T>) {
      if constexpr (sizeof(T) == 1) w_.u8(static_cast<std::uint8_t>(v));
      if constexpr (sizeof(T) == 2) w_.u16(static_cast<std::uint16_t>(v));
      if constexpr (sizeof(T) == 4) w_.u32(static_cast<std::uint32_t>(v));
    } else if constexpr (IsArray<T>::value) {
      if constexpr (kIsBytes<T>) {
        w_.bytes(v);
      } else {
        for (const auto& element : v) field(element, name);
      }
    } else if constexpr (std::is_same_v<T, std::string>) {
      w_.counted_text(v, name);
    } else if constexpr (std::is_same_v<T, ByteField>) {
      w_.byte_block(v, name);
    } else if constexpr (std::is_same_v<T, std::optional<LogFont>>) {
      write_font_block(w_, v, name);
    } else if constexpr (std::is_same_v<T, LogFont>) {
      write_log_font(w_, v, name);
    } else {
      static_assert(kNoSuchKind<T>, "a block field of a type the stored form has no kind for");
    }
  }

  template <class T, class Item>
  void list(const std::vector<T>& items, const ListLayout& layout, Item&& item) {
    if (layout.long_count.empty()) {
      w_.length(items.size(), layout.stored_as);
    } else if (items.size() < fields_detail::kLongCount) {
      w_.u16(static_cast<std::uint16_t>(items.size()));
    } else {
      w_.u16(fields_detail::kLongCount);
      w_.length(items.size(), layout.stored_as);
    }
    for (const T& one : items) item(*this, one);
  }

  template <class Inner>
  void nested(std::string_view name, Inner&& inner) {
    ByteWriter bytes;
    FieldWriter io(bytes);
    inner(io);
    w_.byte_block(bytes.take(), name);
  }

 private:
  ByteWriter& w_;
};

// Gathers every text of a block that is stored as GBK (texts, items, font
// faces), in stored order, including the fields of every later version: a
// text that will not be stored today is still one a description holds.
class TextGatherer {
 public:
  template <class Block>
  static bool from_version(const Block&, std::uint32_t) { return true; }

  template <class T>
  void field(const T& v, std::string_view) {
    if constexpr (std::is_same_v<T, std::string>) {
      texts_.push_back(v);
    } else if constexpr (std::is_same_v<T, LogFont>) {
      texts_.push_back(v.face_name);
    } else if constexpr (std::is_same_v<T, std::optional<LogFont>>) {
      if (v) texts_.push_back(v->face_name);
    }
  }

  template <class T, class Item>
  void list(const std::vector<T>& items, const ListLayout&, Item&& item) {
    for (const T& one : items) item(*this, one);
  }

  template <class Inner>
  void nested(std::string_view, Inner&& inner) { inner(*this); }

  std::vector<std::string> take() { return std::move(texts_); }

 private:
  std::vector<std::string> texts_;
};

}  // namespace rt::format
