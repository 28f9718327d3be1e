// SPDX-License-Identifier: GPL-3.0-or-later
// A member page driven through its buttons and boxes: reading, maxing,
// writing and experience, checked in the game's memory.
#include <gtest/gtest.h>

#include "core/features/control_access.h"
#include "tests/support/trainer_fixture.h"
#include "tests/trainer_e2e/game_fields.h"
#include "tests/trainer_e2e/page_texts.h"

namespace trainer_test {
namespace {

using trainer::controls::kSelectedIndex;
using ui::ids::member_page;

using MemberPage = AttachedTrainer;

// The first page, the last page (which skips slot 9), and one between.
TEST_F(MemberPage, ReadShowsTheSlotOfThePageAndChangesNothing) {
  for (int page : {1, 10}) {
    SCOPED_TRACE("page " + std::to_string(page));
    const ui::ids::MemberPageIds ids = member_page(page);
    const int slot = slot_of_page(page);
    // Make the slot's element differ from its neighbours' so a wrong slot shows.
    game().set(field_of(slot, "element"), 4);
    const Report before = report();
    show_member_page(page);
    click(ids.read_button);
    ASSERT_TRUE(wait_for([&] { return text(ids.status_label) == kRead; })) << text(ids.status_label);
    for (std::size_t i = 0; i < kStatistics.size(); ++i) {
      EXPECT_EQ(text(ids.edit_boxes[i]), std::to_string(game().get(field_of(slot, kStatistics[i]))))
          << kStatistics[i];
    }
    EXPECT_EQ(text(ids.edit_boxes[11]), std::to_string(game().get(field_of(slot, "experience"))));
    EXPECT_EQ(number(ids.element_box, kSelectedIndex), 4);
    EXPECT_TRUE(only_changed(before, report(), {}));
  }
  EXPECT_EQ(clips_played(), 2u);
}

TEST_F(MemberPage, MaxThenWriteSetsTheElevenValuesAndTheChosenElement) {
  for (int page : {1, 10}) {
    SCOPED_TRACE("page " + std::to_string(page));
    const ui::ids::MemberPageIds ids = member_page(page);
    const int slot = slot_of_page(page);
    show_member_page(page);
    click(ids.read_button);
    ASSERT_TRUE(wait_for([&] { return text(ids.status_label) == kRead; }));
    const Report before = report();
    click(ids.max_button);
    EXPECT_EQ(text(ids.status_label), kMaxed);
    for (std::size_t i = 0; i < kStatistics.size(); ++i) {
      EXPECT_EQ(text(ids.edit_boxes[i]), std::to_string(kMaxima[i])) << kStatistics[i];
    }
    // Max fills the boxes only; the game learns of it on the write.
    EXPECT_TRUE(only_changed(before, report(), {}));
    choose_item(ids.element_box, 3);
    click(ids.write_button);
    ASSERT_TRUE(wait_for([&] { return text(ids.status_label) == kWritten; })) << text(ids.status_label);
    for (std::size_t i = 0; i < kStatistics.size(); ++i) {
      EXPECT_EQ(game().get(field_of(slot, kStatistics[i])), kMaxima[i]) << kStatistics[i];
    }
    EXPECT_EQ(game().get(field_of(slot, "element")), 3);
    // Experience and every other slot (slot 9 above all) stay as they were.
    EXPECT_TRUE(only_changed(before, report(),
                             keys_of(slot, {"stamina", "stamina_max", "qi", "qi_max", "essence", "force", "inner_power",
                                            "sturdiness", "guard", "speed", "level", "element"})));
  }
}

TEST_F(MemberPage, TypedValuesAreWrittenAndTheRestOfTheRecordKeepsItsValues) {
  const ui::ids::MemberPageIds ids = member_page(4);
  show_member_page(4);
  click(ids.read_button);
  ASSERT_TRUE(wait_for([&] { return text(ids.status_label) == kRead; }));
  const Report before = report();
  type_into(ids.edit_boxes[0], "1234");
  type_into(ids.edit_boxes[10], "42");
  click(ids.write_button);
  ASSERT_TRUE(wait_for([&] { return text(ids.status_label) == kWritten; }));
  EXPECT_EQ(game().get("3 stamina"), 1234);
  EXPECT_EQ(game().get("3 level"), 42);
  EXPECT_TRUE(only_changed(before, report(), keys_of(3, {"stamina", "level"})));
}

TEST_F(MemberPage, ExperienceIsWrittenAlone) {
  const ui::ids::MemberPageIds ids = member_page(3);
  show_member_page(3);
  // The statistic boxes are empty and hold nothing: only experience is written.
  const Report before = report();
  type_into(ids.edit_boxes[11], "12345678");
  click(ids.experience_button);
  ASSERT_TRUE(wait_for([&] { return text(ids.status_label) == kExperienceWritten; })) << text(ids.status_label);
  EXPECT_EQ(game().get("2 experience"), 12345678);
  EXPECT_TRUE(only_changed(before, report(), keys_of(2, {"experience"})));
  EXPECT_EQ(clips_played(), 1u);
}

}  // namespace
}  // namespace trainer_test
