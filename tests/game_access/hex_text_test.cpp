// SPDX-License-Identifier: GPL-3.0-or-later
// Hexadecimal address texts, as the program keeps every address and offset.
#include <gtest/gtest.h>

#include "core/game/game_memory.h"
#include "core/game/member_record.h"
#include "game_layout/game_data.h"
#include "tests/support/program_table.h"

namespace {

// Covers lower- and upper-case digits and values with the top bit set, which come back negative as
// int32: "FFFFFFFF" gives -1 and "80000000" gives INT32_MIN. A sign, a space or no leading digit
// gives 0.
TEST(HexTextToInt, ConvertsAddressTextsAndRejectsEverythingElseAsZero) {
  test_support::bind_program_table();
  struct Case {
    const char* text;
    std::int32_t value;
  };
  const Case cases[] = {
      {"640D80", 0x640D80}, {"640d80", 0x640D80}, {"1b8c", 0x1B8C}, {"1B8C", 0x1B8C},   {"ec", 0xEC},
      {"0", 0},             {"C", 12},            {"1c", 0x1C},     {"28", 0x28},       {"5b4", 0x5B4},
      {"63f790", 0x63F790}, {"3300", 0x3300},     {"FFFFFFFF", -1}, {"80000000", INT32_MIN},
      // Rejected texts give 0.
      {"", 0},              {"g", 0},             {"-1", 0},        {" 1", 0},          {"+1", 0},
      {"0x10", 0},          // "0x0x10": the conversion stops after the first 0
      {"12zz", 0x12},       // digits up to the first other character count
  };
  for (const Case& c : cases) EXPECT_EQ(trainer::hex_text_to_int(c.text), c.value) << '"' << c.text << '"';
}

TEST(HexTextToInt, EverySlotTextNamesItsPartySlot) {
  test_support::bind_program_table();
  // Pages 1 to 10 map to slots 0 to 8 and then 10, so slot 9 has no page.
  const int slots[trainer::kMemberPageCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10};
  for (int page = 1; page <= trainer::kMemberPageCount; ++page) {
    // Each slot text is its slot index times 4. Page 10, for example, must read as 40 (0x28).
    EXPECT_EQ(trainer::hex_text_to_int(game_layout::kMemberPageSlots[page - 1]), 4 * slots[page - 1]) << page;
  }
}

// Sums wrap at 2^32 instead of overflowing. 0xFFFFFFF0 + 0x20 gives 0x10, 0x10 - 0x20 gives
// 0xFFFFFFF0, and -1 + 0x5B4 gives 0x5B3.
TEST(AddressArithmetic, AddsModulo2To32) {
  EXPECT_EQ(trainer::add_to_address(0x640000, 0xD80), 0x640D80u);
  EXPECT_EQ(trainer::add_to_address(static_cast<std::int32_t>(0xC0000000), 0x5B4), 0xC00005B4u);  // above 2 GB
  EXPECT_EQ(trainer::add_to_address(static_cast<std::int32_t>(0xC00005B4), -160), 0xC0000514u);
  EXPECT_EQ(trainer::add_to_address(-1, 0x5B4), 0x5B3u);
  EXPECT_EQ(trainer::add_to_address(static_cast<std::int32_t>(0xFFFFFFF0), 0x20), 0x10u);
  EXPECT_EQ(trainer::add_to_address(0x10, -0x20), 0xFFFFFFF0u);
}

}  // namespace
