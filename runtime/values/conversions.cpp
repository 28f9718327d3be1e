// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/values/conversions.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "runtime/api.h"
#include "runtime/values/gbk.h"

namespace rt {

std::string fold_full_width(std::span<const std::uint8_t> gbk) {
  const std::uint8_t* zero =
      gbk.empty() ? nullptr : static_cast<const std::uint8_t*>(std::memchr(gbk.data(), 0, gbk.size()));
  const std::size_t n = zero ? static_cast<std::size_t>(zero - gbk.data()) : gbk.size();
  std::string out;
  out.reserve(n);
  std::size_t i = 0;
  while (i < n) {
    const std::uint8_t lead = gbk[i];
    if (lead < 0x80) {
      out.push_back(static_cast<char>(lead));
      ++i;
      continue;
    }
    if (i + 1 >= n) break;  // a lead byte without its second byte is dropped
    const std::uint8_t trail = gbk[i + 1];
    if (lead == 0xA1 && trail == 0xA1) {
      out.push_back(' ');
    } else if (lead == 0xA1 && trail == 0xAB) {
      out.push_back('~');
    } else if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF)) {
      out.push_back('*');
    } else if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
      out.push_back(static_cast<char>(trail - 0x80));
    } else {
      out.push_back(static_cast<char>(lead));
      out.push_back(static_cast<char>(trail));
    }
    i += 2;
  }
  return out;
}

std::int32_t read_decimal(std::string_view text) {
  std::size_t i = 0;
  auto is_space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < text.size() && is_space(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  std::uint32_t value = 0;  // unsigned, so that the wrap-around is defined
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    ++i;
  }
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

std::int32_t gbk_to_integer(std::span<const std::uint8_t> gbk) {
  return read_decimal(fold_full_width(gbk));
}

std::int32_t truncate_to_int32(double v) {
  if (std::isnan(v) || v >= 2147483648.0 || v <= -2147483649.0) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

std::int32_t to_integer(const Value& value) {
  switch (value.type()) {
    case type_code::kLogical:
    case type_code::kInt:
    case type_code::kLong:
    case type_code::kRoutineAddress:
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(value.as_int64()));
    case type_code::kByte:
      return static_cast<std::uint8_t>(value.as_int64());
    case type_code::kShort:
      return static_cast<std::int16_t>(value.as_int64());
    case type_code::kFloat:
    case type_code::kDouble:
      return truncate_to_int32(value.as_double());
    case type_code::kText: {
      // The rules speak of GBK bytes: convert first. A character GBK lacks
      // becomes "?", which, like any other non-digit, ends the number.
      const std::string gbk = utf8_to_gbk_lenient(value.as_text());
      return gbk_to_integer(std::span(reinterpret_cast<const std::uint8_t*>(gbk.data()), gbk.size()));
    }
    default:
      return 0;
  }
}

Value to_text(const Value& value) {
  switch (value.type()) {
    case type_code::kByte:
    case type_code::kShort:
    case type_code::kInt:
    case type_code::kLong:
      return Value::text(std::to_string(value.as_int64()));
    case type_code::kText:
      return value;
    case type_code::kByteArray: {
      const Array& a = value.as_array();
      if (a.dimensions.size() != 1 || a.dimensions[0] <= 0) return Value::text({});
      const std::size_t count =
          std::min(static_cast<std::size_t>(a.dimensions[0]), a.elements.size());
      std::span<const std::uint8_t> bytes(a.elements.data(), count);
      if (const void* zero = count == 0 ? nullptr : std::memchr(bytes.data(), 0, bytes.size())) {
        bytes = bytes.first(static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - bytes.data()));
      }
      // The bytes are GBK; a byte that starts no valid character becomes U+FFFD.
      return Value::text(gbk_to_utf8_lenient(bytes));
    }
    default:
      return Value::text({});
  }
}

Value to_lower_case(const Value& value) {
  // In UTF-8 every byte of a multi-byte character has its top bit set, so
  // lowering the bytes "A".."Z" touches exactly the ASCII letters and keeps
  // every double-byte character of the GBK form unchanged.
  std::string text = value.as_text();
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return Value::text(std::move(text));
}

std::string to_ansi_text(std::string_view utf8) { return utf8_to_gbk_lenient(utf8, '?'); }

}  // namespace rt
