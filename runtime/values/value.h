// SPDX-License-Identifier: GPL-3.0-or-later
// Typed values that runtime commands and control properties take and give.
//
// The stored type codes are kept because templates, commands and properties
// speak them; the payload is idiomatic C++:
//   - texts are UTF-8 std::string (GBK exists only in stored bytes and at the
//     ANSI interfaces); the empty text and "no text" are the same value;
//   - byte-sets are ByteBlock: either a view of constant program data (never
//     copied, never freed) or an owned, shared, immutable buffer;
//   - arrays carry their dimensions and raw element bytes.
// Copying a Value never copies a constant's bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt {

// Stored value type codes.
namespace type_code {
inline constexpr std::uint32_t kByte = 0x80000101;
inline constexpr std::uint32_t kShort = 0x80000201;
inline constexpr std::uint32_t kInt = 0x80000301;
inline constexpr std::uint32_t kLong = 0x80000401;
inline constexpr std::uint32_t kFloat = 0x80000501;
inline constexpr std::uint32_t kDouble = 0x80000601;
inline constexpr std::uint32_t kLogical = 0x80000002;
inline constexpr std::uint32_t kDateTime = 0x80000003;
inline constexpr std::uint32_t kText = 0x80000004;
inline constexpr std::uint32_t kByteSet = 0x80000005;
inline constexpr std::uint32_t kRoutineAddress = 0x80000006;
// Bit 29 marks an array whose elements have the type of the remaining code.
inline constexpr std::uint32_t kArrayFlag = 0x20000000;
inline constexpr std::uint32_t kByteArray = kByte | kArrayFlag;  // 0xA0000101
// A reference to a window or control (three words: window id, control id, unit type).
inline constexpr std::uint32_t kControlRef = 0;
}  // namespace type_code

// Size in bytes of the six numeric types; 0 for every other code.
int type_size(std::uint32_t code);

// A byte-set: constant program data seen in place, or an owned buffer.
class ByteBlock {
 public:
  ByteBlock() = default;
  // A view of constant data that outlives every value (program constants).
  static ByteBlock constant(std::span<const std::uint8_t> bytes);
  // An owned copy of the bytes.
  static ByteBlock copy_of(std::span<const std::uint8_t> bytes);
  static ByteBlock take(std::vector<std::uint8_t> bytes);

  std::span<const std::uint8_t> bytes() const { return view_; }
  std::size_t size() const { return view_.size(); }
  bool empty() const { return view_.empty(); }
  bool is_constant() const { return !owned_ && !view_.empty(); }

 private:
  std::shared_ptr<const std::vector<std::uint8_t>> owned_;
  std::span<const std::uint8_t> view_;
};

struct ControlRef {
  std::uint32_t window_id = 0;
  std::uint32_t control_id = 0;
  std::uint32_t unit_type = 0;
  friend bool operator==(const ControlRef&, const ControlRef&) = default;
};

struct Array {
  std::vector<std::int32_t> dimensions;
  std::vector<std::uint8_t> elements;  // element bytes, little-endian
};

class Value {
 public:
  Value() = default;  // no value ({0, 0, 0}: an optional argument left out)

  static Value byte(std::uint8_t v);
  static Value short_int(std::int16_t v);
  static Value integer(std::int32_t v);
  static Value long_int(std::int64_t v);
  static Value single(float v);
  static Value real(double v);
  static Value logical(bool v);
  static Value date_time(double v);
  static Value routine_address(std::uint32_t v);
  static Value text(std::string utf8);
  static Value byte_set(ByteBlock bytes);
  static Value array(std::uint32_t element_code, Array a);
  static Value control(ControlRef ref);

  std::uint32_t type() const { return type_; }
  bool is_missing() const { return type_ == 0 && std::holds_alternative<std::monostate>(data_); }

  // Accessors: a value of another kind reads as 0 / false / empty.
  std::int64_t as_int64() const;
  std::int32_t as_int() const { return static_cast<std::int32_t>(as_int64()); }
  double as_double() const;
  bool as_logical() const { return as_int64() != 0; }
  const std::string& as_text() const;
  const ByteBlock& as_byte_set() const;
  const Array& as_array() const;
  ControlRef as_control() const;

 private:
  std::uint32_t type_ = 0;
  std::variant<std::monostate, std::int64_t, double, std::string, ByteBlock, Array, ControlRef> data_;
};

}  // namespace rt
