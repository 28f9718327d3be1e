// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/values/value.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "runtime/values/allocation.h"

namespace rt {

// Only the six numeric codes have a width; every other code gives 0, including array codes,
// because the array bit makes the code match no case. For example kByteArray (0xA0000101) returns
// 0, so a caller wanting the element width must strip kArrayFlag first.
int type_size(std::uint32_t code) {
  switch (code) {
    case type_code::kByte:
      return 1;
    case type_code::kShort:
      return 2;
    case type_code::kInt:
    case type_code::kFloat:
      return 4;
    case type_code::kLong:
    case type_code::kDouble:
      return 8;
    default:
      return 0;
  }
}

// Only the span is kept and owned_ stays null, so the bytes must outlive every copy of this block
// and of any Value holding it; is_constant() is true only when the span is non-empty.
ByteBlock ByteBlock::constant(std::span<const std::uint8_t> bytes) {
  ByteBlock b;
  b.view_ = bytes;
  return b;
}

ByteBlock ByteBlock::copy_of(std::span<const std::uint8_t> bytes) {
  // The copy is built inside checked_allocation with the byte count, then handed to take, which
  // moves it into the shared buffer rather than copying it again.
  return take(checked_allocation(bytes.size(), [&] {
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  }));
}

ByteBlock ByteBlock::take(std::vector<std::uint8_t> bytes) {
  ByteBlock b;
  // An empty vector gives a default block with no owner and an empty view, so is_constant() stays
  // false and nothing is allocated.
  if (bytes.empty()) return b;  // the empty byte-set is just empty
  // The size is read before the lambda moves the vector away, so the view below does not depend on
  // the moved-from vector.
  const std::size_t size = bytes.size();
  b.owned_ = checked_allocation(sizeof(bytes), [&] {
    // The buffer is shared and const, so copies of this ByteBlock share one set of bytes and none
    // of them can change it.
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  });
  // The view points into the shared vector's storage; it stays valid because owned_ keeps that
  // vector alive, and copying a ByteBlock copies owned_ and view_ together.
  b.view_ = std::span<const std::uint8_t>(b.owned_->data(), size);
  return b;
}

Value Value::byte(std::uint8_t v) {
  Value r;
  r.type_ = type_code::kByte;
  // All integer kinds, and logical and routine address, are stored as int64 so that as_int64 reads
  // them the same way; only type_ tells them apart.
  r.data_ = static_cast<std::int64_t>(v);
  return r;
}

Value Value::short_int(std::int16_t v) {
  Value r;
  r.type_ = type_code::kShort;
  r.data_ = static_cast<std::int64_t>(v);
  return r;
}

Value Value::integer(std::int32_t v) {
  Value r;
  r.type_ = type_code::kInt;
  r.data_ = static_cast<std::int64_t>(v);
  return r;
}

Value Value::long_int(std::int64_t v) {
  Value r;
  r.type_ = type_code::kLong;
  r.data_ = v;
  return r;
}

Value Value::single(float v) {
  Value r;
  r.type_ = type_code::kFloat;
  // A float is widened to double, which is exact, so as_double gives back the same number.
  r.data_ = static_cast<double>(v);
  return r;
}

Value Value::real(double v) {
  Value r;
  r.type_ = type_code::kDouble;
  r.data_ = v;
  return r;
}

Value Value::logical(bool v) {
  Value r;
  r.type_ = type_code::kLogical;
  // Stored as 0 or 1 so as_logical, a nonzero test on as_int64, reads it back unchanged.
  r.data_ = static_cast<std::int64_t>(v ? 1 : 0);
  return r;
}

Value Value::date_time(double v) {
  Value r;
  r.type_ = type_code::kDateTime;
  // A date-time is kept as a double like real; the two differ only in type_.
  r.data_ = v;
  return r;
}

Value Value::routine_address(std::uint32_t v) {
  Value r;
  r.type_ = type_code::kRoutineAddress;
  r.data_ = static_cast<std::int64_t>(v);
  return r;
}

Value Value::text(std::string utf8) {
  Value r;
  r.type_ = type_code::kText;
  r.data_ = std::move(utf8);
  return r;
}

Value Value::byte_set(ByteBlock bytes) {
  Value r;
  r.type_ = type_code::kByteSet;
  r.data_ = std::move(bytes);
  return r;
}

Value Value::array(std::uint32_t element_code, Array a) {
  Value r;
  // The type is the element code with bit 29 set, e.g. kInt 0x80000301 becomes 0xA0000301.
  r.type_ = element_code | type_code::kArrayFlag;
  r.data_ = std::move(a);
  return r;
}

Value Value::control(ControlRef ref) {
  Value r;
  // kControlRef is 0, the same as a missing value's type; is_missing still reports false because
  // data_ holds a ControlRef, not monostate.
  r.type_ = type_code::kControlRef;
  r.data_ = ref;
  return r;
}

std::int64_t Value::as_int64() const {
  if (const auto* i = std::get_if<std::int64_t>(&data_)) return *i;
  if (const auto* d = std::get_if<double>(&data_)) {
    // Truncation toward zero; NaN and values outside the 64-bit range read as
    // the smallest value, as the hardware's conversion does, without UB.
    if (std::isnan(*d) || *d >= 9223372036854775808.0 || *d < -9223372036854775808.0) {
      return INT64_MIN;
    }
    // The checks above keep the cast in range; it truncates toward zero, so -2.7 reads as -2 and
    // 3.9 as 3.
    return static_cast<std::int64_t>(*d);
  }
  // Text, byte-set, array, control and missing values all read as 0.
  return 0;
}

double Value::as_double() const {
  if (const auto* d = std::get_if<double>(&data_)) return *d;
  // Integers above 2^53 in magnitude may round to the nearest double.
  if (const auto* i = std::get_if<std::int64_t>(&data_)) return static_cast<double>(*i);
  return 0.0;
}

const std::string& Value::as_text() const {
  // For any other kind a reference to a static empty string is returned, so the result is always a
  // valid reference; for a text it refers into data_ and lives only as long as this Value is
  // unchanged.
  static const std::string kEmpty;
  if (const auto* s = std::get_if<std::string>(&data_)) return *s;
  return kEmpty;
}

const ByteBlock& Value::as_byte_set() const {
  static const ByteBlock kEmpty;
  if (const auto* b = std::get_if<ByteBlock>(&data_)) return *b;
  return kEmpty;
}

const Array& Value::as_array() const {
  static const Array kEmpty;
  if (const auto* a = std::get_if<Array>(&data_)) return *a;
  return kEmpty;
}

ControlRef Value::as_control() const {
  if (const auto* c = std::get_if<ControlRef>(&data_)) return *c;
  // Any non-control value reads as the all-zero reference.
  return {};
}

}  // namespace rt
