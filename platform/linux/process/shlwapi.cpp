// SPDX-License-Identifier: GPL-3.0-or-later
// "shlwapi.dll": StrToIntExA, the text-to-number routine of the shell's
// light-weight utility library.
#include <cstdint>

#include "platform/external_library.h"
#include "platform/linux/process/libraries.h"
#include "platform/win_types.h"

namespace platform::linux_os {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// StrToIntExA (text, flags, 32-bit result out). Leading blanks and one sign
// are passed over; with kStifSupportHex a "0x" or "0X" prefix introduces
// hexadecimal digits, otherwise the digits are decimal. The number ends at
// the first byte that is not a digit; at least one digit is needed. The value
// is kept modulo 2^32, as a 32-bit result variable holds it. On failure the
// result variable is left alone.
Word str_to_int_ex(std::span<const Word> a) {
  const char* text = reinterpret_cast<const char*>(a[0]);
  const auto flags = static_cast<win::DWORD>(a[1]);
  auto* result = reinterpret_cast<std::int32_t*>(a[2]);
  if (text == nullptr || result == nullptr) {
    set_last_error(win::error::kInvalidParameter);
    return 0;
  }
  while (is_blank(*text)) ++text;
  bool negative = false;
  if (*text == '-' || *text == '+') negative = *text++ == '-';

  std::uint32_t value = 0;
  if ((flags & win::kStifSupportHex) != 0 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text += 2;
    if (hex_digit(*text) < 0) return 0;
    for (; hex_digit(*text) >= 0; ++text) value = value * 16 + static_cast<std::uint32_t>(hex_digit(*text));
  } else {
    if (*text < '0' || *text > '9') return 0;
    for (; *text >= '0' && *text <= '9'; ++text) value = value * 10 + static_cast<std::uint32_t>(*text - '0');
  }
  if (negative) value = 0u - value;
  *result = static_cast<std::int32_t>(value);
  return 1;
}

constexpr ExternalRoutine kRoutines[] = {
    {"StrToIntExA", 1, 3, str_to_int_ex},
};

constexpr ExternalLibrary kLibrary{"shlwapi.dll", kRoutines};

}  // namespace

const ExternalLibrary& shlwapi_library() { return kLibrary; }

}  // namespace platform::linux_os
