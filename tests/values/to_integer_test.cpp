// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "runtime/api.h"
#include "runtime/values/conversions.h"

namespace rt {
namespace {

// The text is UTF-8. The cases show that a character GBK cannot hold, or invalid UTF-8, stops the
// number at that point, much as a letter would.
struct TextCase {
  const char* text;  // UTF-8
  std::int32_t want;
};

TEST(ToInteger, Texts) {
  // Leading ASCII and full-width white space are skipped, at most one sign is taken, and ASCII and
  // full-width digits may mix. Overflow wraps at 32 bits: 9999999999 − 2 × 4294967296 =
  // 1410065407.
  const TextCase cases[] = {
      {"１２３", 123},                 // full-width digits
      {" -42", -42},
      {"", 0},
      {"9999999999", 1410065407},       // wraps at 32 bits
      {"4294967295", -1},
      {"2147483648", INT_MIN},
      {"-2147483648", INT_MIN},
      {"12abc", 12},
      {"abc", 0},
      {"－５", -5},                     // full-width minus
      {"＋７", 7},                      // full-width plus
      {"\u3000８", 8},                  // A1A1 is a space
      {"\u3000\u3000－１２", -12},
      {"\t\n\v\f\r 17", 17},
      {"12３4", 1234},
      {"--5", 0},
      {"+-5", 0},
      {"- 5", 0},
      {"～5", 0},                       // A1AB is "~", not a digit
      {"一二三", 0},                    // other double-byte characters stay
      {"5一", 5},
      {"\xF0\x9F\x98\x80" "5", 0},      // a character GBK lacks stops the number
      {"5\xF0\x9F\x98\x80", 5},
      {"\x80" "7", 0},                  // invalid UTF-8 likewise
      {"０", 0},
      {"007", 7},
  };
  // The text is streamed in quotes so that leading white space is visible in a failure message.
  for (const TextCase& c : cases) {
    EXPECT_EQ(to_integer(Value::text(c.text)), c.want) << '"' << c.text << '"';
  }
}

struct BytesCase {
  std::vector<std::uint8_t> gbk;
  std::int32_t want;
  const char* why;
};

// gbk_to_integer parses raw GBK bytes. A lead byte always consumes the byte after it, so the pair
// A1 31 is one character and not the digit '1'. Parsing ends at a zero byte or at a lead byte left
// with no second byte.
TEST(ToInteger, GbkBytes) {
  const BytesCase cases[] = {
      {{0x31, 0xA3}, 1, "a lead byte at the very end is dropped"},
      {{0xA3, 0xB1, 0x00, 0x32}, 1, "the text ends at its first zero byte"},
      {{0x35, 0xA1, 0x31}, 5, "a lead byte takes the next byte with it, even a digit"},
      {{0xA1, 0xEE, 0x31}, 0, "A1EE is '*'"},
      {{0xA1, 0xEF, 0x31}, 0, "A1EF is '*'"},
      {{0xA3, 0xA0, 0x31}, 0, "A3A0 is outside the folded range and copied"},
      {{0xA3, 0xFF, 0x31}, 0, "A3FF is outside the folded range and copied"},
      {{0xA3, 0xA0 + 0x0D}, 0, "A3AD becomes '-' with nothing after it"},
      {{0xA3, 0xAD, 0xA3, 0xB9, 0xA3, 0xB9}, -99, "full-width minus and digits"},
      {{0xA1, 0xA1, 0x09, 0x34}, 4, "full-width and ASCII white space mixed"},
      {{}, 0, "empty"},
  };
  for (const BytesCase& c : cases) EXPECT_EQ(gbk_to_integer(c.gbk), c.want) << c.why;
  // fold_full_width turns A1A1 into a space, A1AB into '~' and A3C1 into 'A'. B1E0 is outside the
  // folded range and is copied, giving " ~A" followed by B1 E0.
  EXPECT_EQ(fold_full_width(std::vector<std::uint8_t>{0xA1, 0xA1, 0xA1, 0xAB, 0xA3, 0xC1, 0xB1, 0xE0}),
            " ~A\xB1\xE0");
}

// The numeric kinds convert: long and routine address keep their low 32 bits (0x100000005 gives
// 5), and floats truncate toward zero. A double outside the int range, NaN or infinity gives
// INT_MIN. Every non-numeric kind gives 0.
TEST(ToInteger, EveryTypeCode) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    Value value;
    std::int32_t want;
    const char* what;
  } cases[] = {
      {Value::byte(200), 200, "byte without sign"},
      {Value::short_int(-2), -2, "short with sign"},
      {Value::integer(-7), -7, "int"},
      {Value::long_int(0x100000005LL), 5, "long: low word"},
      {Value::long_int(-1), -1, "long -1"},
      {Value::single(3.9f), 3, "float truncated"},
      {Value::single(-3.9f), -3, "float toward zero"},
      {Value::real(-2147483648.5), INT_MIN, "double just inside the range"},
      {Value::real(2147483647.9), INT_MAX, "double at the top"},
      {Value::real(1e10), INT_MIN, "double out of range"},
      {Value::real(-1e300), INT_MIN, "double far out of range"},
      {Value::real(nan), INT_MIN, "NaN"},
      {Value::real(INFINITY), INT_MIN, "infinity"},
      {Value::logical(true), 1, "logical"},
      {Value::routine_address(0xFFFFFFFF), -1, "routine address: low word"},
      {Value::date_time(45000.5), 0, "date and time"},
      {Value::byte_set(ByteBlock::copy_of(std::vector<std::uint8_t>{'1'})), 0, "byte-set"},
      {Value::array(type_code::kByte, Array{{1}, {'1'}}), 0, "array"},
      {Value::control(ControlRef{1, 2, 3}), 0, "control reference"},
      {Value(), 0, "no value"},
  };
  // The what text names the failing kind, because a Value is not printed.
  for (const auto& c : cases) EXPECT_EQ(to_integer(c.value), c.want) << c.what;
}

}  // namespace
}  // namespace rt
