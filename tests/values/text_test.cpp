// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/api.h"
#include "runtime/values/gbk.h"

namespace rt {
namespace {

Value byte_array(std::vector<std::uint8_t> bytes) {
  Array a;
  a.dimensions = {static_cast<std::int32_t>(bytes.size())};
  a.elements = std::move(bytes);
  return Value::array(type_code::kByte, std::move(a));
}

TEST(ToText, Integers) {
  const struct {
    std::int32_t v;
    const char* want;
  } cases[] = {{0, "0"}, {-5, "-5"}, {42, "42"}, {INT_MIN, "-2147483648"}, {INT_MAX, "2147483647"}};
  for (const auto& c : cases) {
    const Value t = to_text(Value::integer(c.v));
    EXPECT_EQ(t.type(), type_code::kText);
    EXPECT_EQ(t.as_text(), c.want);
  }
}

TEST(ToText, ByteArrays) {
  const struct {
    std::vector<std::uint8_t> bytes;
    const char* want;
    const char* what;
  } cases[] = {
      {{0, 'a', 'b'}, "", "leading zero: empty"},
      {{'a', 'b', 'c'}, "abc", "no zero: every byte"},
      {{'h', 'i', 0, 'x'}, "hi", "up to the first zero"},
      {{0xB1, 0xE0, 0xBC, 0xAD, 0}, "编辑", "GBK bytes"},
      {{0xFF, 'a'}, "\xEF\xBF\xBD" "a", "a byte that starts no character"},
      {{'a', 0xB1}, "a\xEF\xBF\xBD", "a lead byte at the end"},
      {{}, "", "no elements"},
  };
  for (const auto& c : cases) EXPECT_EQ(to_text(byte_array(c.bytes)).as_text(), c.want) << c.what;

  // Only a one-dimensional array is a text; the dimension bounds the bytes read.
  Array two_d{{1, 2}, {'a', 'b'}};
  EXPECT_EQ(to_text(Value::array(type_code::kByte, two_d)).as_text(), "");
  Array short_dim{{1}, {'a', 'b'}};
  EXPECT_EQ(to_text(Value::array(type_code::kByte, short_dim)).as_text(), "a");
  Array long_dim{{9}, {'a', 'b'}};
  EXPECT_EQ(to_text(Value::array(type_code::kByte, long_dim)).as_text(), "ab");
}

TEST(ToLowerCase, OnlyAsciiLetters) {
  const struct {
    const char* text;
    const char* want;
  } cases[] = {
      {"ABC中文Def", "abc中文def"},
      {"", ""},
      {"ＡＢ", "ＡＢ"},  // full-width letters are double-byte characters: kept
      {"Kov3.EXE", "kov3.exe"},
      {"@[`{", "@[`{"},
  };
  for (const auto& c : cases) EXPECT_EQ(to_lower_case(Value::text(c.text)).as_text(), c.want);
}

TEST(Gbk, StrictConversionsRoundTrip) {
  for (const std::string text : {"", "abc", "修改人物属性", "〔Quorvane〕by：Tavisk", "€", "　１２３"}) {
    const auto gbk = utf8_to_gbk(text);
    ASSERT_TRUE(gbk) << text;
    EXPECT_EQ(gbk_to_utf8(*gbk), text);
  }
  EXPECT_EQ(*utf8_to_gbk("编"), "\xB1\xE0");
}

TEST(Gbk, StrictConversionsRefuseWhatIsNotText) {
  EXPECT_FALSE(gbk_to_utf8(std::string_view("\xB1", 1)));      // lead byte alone
  EXPECT_FALSE(gbk_to_utf8(std::string_view("\xB1\x20", 2)));  // bad second byte
  EXPECT_FALSE(gbk_to_utf8(std::string_view("\xFF", 1)));
  EXPECT_FALSE(utf8_to_gbk("\xF0\x9F\x98\x80"));  // no such character in GBK
  EXPECT_FALSE(utf8_to_gbk("\xC3"));              // broken UTF-8
  EXPECT_FALSE(utf8_to_gbk("\xED\xA0\x80"));      // a surrogate
}

// Where the systems' own GBK tables part ways (code page 936 maps its
// user-defined areas and 0xFF into the Private Use Area, and some tables swap
// the two dashes), the program's GBK is the same on every system.
TEST(Gbk, TheSameCharactersOnEverySystem) {
  const struct {
    std::string_view gbk;
    std::string_view utf8;
  } pairs[] = {
      {"\x80", "€"},       {"\xA1\xA4", "·"},  {"\xA1\xAA", "—"}, {"\xA8\x44", "―"},
      {"\xA1\xAD", "…"},  {"\xFE\x4F", "﨩"},
  };
  for (const auto& p : pairs) {
    EXPECT_EQ(gbk_to_utf8(p.gbk), std::optional<std::string>(p.utf8)) << p.utf8;
    EXPECT_EQ(utf8_to_gbk(p.utf8), std::optional<std::string>(p.gbk)) << p.utf8;
  }
  // User-defined areas, unassigned codes and 0xFF.
  for (std::string_view gbk : {"\xAA\xA1", "\xF8\xA1", "\xA1\x40", "\xA6\xD9", "\xA8\xBC", "\xFE\x50",
                               "\xA2\xAB", "\xA2\xE3", "\xFF"}) {
    EXPECT_FALSE(gbk_to_utf8(gbk)) << static_cast<int>(static_cast<unsigned char>(gbk[0]));
  }
  // The Private Use Area, where code page 936 would put those.
  for (std::string_view utf8 : {"\xEE\x80\x80", "\xEF\xA3\xB5", "\xEE\x97\xA5"}) EXPECT_FALSE(utf8_to_gbk(utf8));
}

TEST(Gbk, LenientConversionsReplaceAndGoOn) {
  EXPECT_EQ(utf8_to_gbk_lenient("a\xF0\x9F\x98\x80" "b"), "a?b");
  EXPECT_EQ(utf8_to_gbk_lenient("a\xC3" "b\xE7\xBC"), "a?b??");
  EXPECT_EQ(utf8_to_gbk_lenient("编"), "\xB1\xE0");
  const std::vector<std::uint8_t> broken = {'a', 0xB1, 0x20, 0xB1, 0xE0, 0xFF};
  EXPECT_EQ(gbk_to_utf8_lenient(broken), "a\xEF\xBF\xBD \xE7\xBC\x96\xEF\xBF\xBD");
}

}  // namespace
}  // namespace rt
