// SPDX-License-Identifier: GPL-3.0-or-later
// The handler name table: the order the templates store, lookups both ways.
#include <gtest/gtest.h>

#include <set>

#include "ui/handlers/handler_names.h"

namespace ui::handlers {
namespace {

TEST(HandlerNames, EveryNameOnceAndTheFamiliesInPageOrder) {
  const auto list = names();
  // 81 names: 15 single handlers, six families of ten members, five more, and one last. The first
  // family runs over indexes 15 to 24. The sixth ends at 15 + 60 − 1 = 74, and the five after it
  // end at 79.
  ASSERT_EQ(list.size(), 15u + 6u * 10u + 5u + 1u);
  EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), list.size());
  EXPECT_EQ(list.front(), "prompt_author_page");
  EXPECT_EQ(list[14], "hot_key_pressed");
  EXPECT_EQ(list[15], "read_member_stats_1");
  EXPECT_EQ(list[24], "read_member_stats_10");
  EXPECT_EQ(list[25], "write_member_stats_1");
  EXPECT_EQ(list[74], "write_member_experience_10");
  EXPECT_EQ(list[79], "maze_encounter_tick");
  EXPECT_EQ(list.back(), "confirm_closing_main_window");
}

TEST(HandlerNames, OffsetsAndNamesAreInverse) {
  const auto list = names();
  for (std::uint32_t offset = 0; offset < list.size(); ++offset) {
    EXPECT_EQ(routine_offset(list[offset]), offset);
    EXPECT_EQ(name_at(offset), list[offset]);
  }
  // member_handler must build the same name as the one spelled out.
  EXPECT_EQ(routine_offset(member_handler(kLockTickMember, 7)), routine_offset("lock_tick_member_7"));
}

TEST(HandlerNames, UnknownNamesAndOffsetsGiveNothing) {
  // Lookups are exact. Case and a trailing blank matter, a family name without a member number is
  // unknown, and members are numbered 1 to 10.
  for (const char* name : {"", "read_member_stats", "read_member_stats_0", "read_member_stats_11",
                           "Confirm_exit", "confirm_exit "}) {
    EXPECT_FALSE(routine_offset(name).has_value()) << '"' << name << '"';
  }
  EXPECT_FALSE(name_at(static_cast<std::uint32_t>(names().size())).has_value());
  EXPECT_FALSE(name_at(0xFFFFFFFF).has_value());  // the stored "no routine"
}

}  // namespace
}  // namespace ui::handlers
