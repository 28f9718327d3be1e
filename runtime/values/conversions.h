// SPDX-License-Identifier: GPL-3.0-or-later
// Text and number conversions at the byte level, beside the commands
// rt::to_integer, rt::to_text and rt::to_lower_case (runtime/api.h), which
// are built on them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rt {

// A GBK text with its full-width forms turned into ASCII: A1A1 becomes a
// space, A1AB "~", A1EE and A1EF "*", A3A1..A3FE the byte minus 0x80 (so the
// full-width digits, signs and letters become ASCII). Every other double-byte
// character (a byte with the top bit set and the byte after it) is copied; a
// lead byte at the very end is dropped. The text ends at its first zero byte.
std::string fold_full_width(std::span<const std::uint8_t> gbk);

// Decimal reading of an ASCII text: leading white space, one optional "-" or
// "+", then decimal digits accumulated as 10 * value + digit with 32-bit
// wrap-around, up to the first non-digit. No digits give 0.
std::int32_t read_decimal(std::string_view text);

// The integer a GBK text stands for: fold_full_width, then read_decimal.
std::int32_t gbk_to_integer(std::span<const std::uint8_t> gbk);

// Truncation toward zero; NaN and values outside the 32-bit range give
// INT32_MIN (0x80000000), the hardware's "indefinite integer", without
// undefined behaviour.
std::int32_t truncate_to_int32(double v);

}  // namespace rt
