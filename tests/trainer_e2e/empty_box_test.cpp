// SPDX-License-Identifier: GPL-3.0-or-later
// Boxes the player never saw filled nor typed into are never written: an
// empty box leaves the game's value alone, and a page or money box with
// nothing to write says so instead of writing zeros. Checked in the game.
#include <gtest/gtest.h>

#include "core/features/control_access.h"
#include "tests/support/trainer_fixture.h"
#include "tests/trainer_e2e/game_fields.h"
#include "tests/trainer_e2e/page_texts.h"

namespace trainer_test {
namespace {

using trainer::controls::kSelectedIndex;
using trainer::controls::kTimerInterval;
using ui::ids::member_page;

class EmptyBoxes : public AttachedTrainer {
 protected:
  void read_page(const ui::ids::MemberPageIds& ids) {
    click(ids.read_button);
    ASSERT_TRUE(wait_for([&] { return text(ids.status_label) == kRead; })) << text(ids.status_label);
  }
  // A click into the qi box takes the focus from the box before it, so that
  // box shows 0 as empty, as it does for the player.
  void leave_boxes(const ui::ids::MemberPageIds& ids) { click(ids.edit_boxes[2]); }
  bool locked(const ui::ids::MemberPageIds& ids) const { return number(ids.lock_timer, kTimerInterval) != 0; }
};

// Neither the write, the experience button nor the lock puts anything into
// the game from a page that was never read or typed into.
TEST_F(EmptyBoxes, ANeverReadPageWritesNothingAndSaysSo) {
  const ui::ids::MemberPageIds ids = member_page(2);
  show_member_page(2);
  const Report before = report();
  click(ids.write_button);
  EXPECT_EQ(text(ids.status_label), kNothingToWrite);
  click(ids.experience_button);
  EXPECT_EQ(text(ids.status_label), kNothingToWrite);
  click(ids.lock_box);
  click(ids.write_button);
  EXPECT_EQ(text(ids.status_label), kNothingToWrite);
  EXPECT_FALSE(locked(ids)) << "a lock with nothing to keep";
  EXPECT_FALSE(disabled(ids.read_button));
  let_timers_run(3);
  EXPECT_TRUE(only_changed(before, report(), {}));
  EXPECT_EQ(clips_played(), 1u) << "only the lock box's own clip";
}

TEST_F(EmptyBoxes, OnlyTheTypedFieldsAndTheChosenElementAreWritten) {
  const ui::ids::MemberPageIds ids = member_page(5);
  show_member_page(5);
  const Report before = report();
  type_into(ids.edit_boxes[0], "1234");   // stamina
  paste_into(ids.edit_boxes[10], "42");   // level
  click(ids.write_button);
  ASSERT_EQ(text(ids.status_label), kWritten);
  EXPECT_EQ(game().get("4 stamina"), 1234);
  EXPECT_EQ(game().get("4 level"), 42);
  EXPECT_TRUE(only_changed(before, report(), keys_of(4, {"stamina", "level"})));

  const Report typed = report();
  choose_item(ids.element_box, 3);
  click(ids.write_button);
  EXPECT_TRUE(only_changed(typed, report(), keys_of(4, {"element"})));
  EXPECT_EQ(game().get("4 element"), 3);
}

// A read page is written back as it was read: every field, a 0 among them,
// even once its box shows the 0 as empty.
TEST_F(EmptyBoxes, AReadPageWritesEveryFieldAndAReadZeroStaysAValue) {
  const ui::ids::MemberPageIds ids = member_page(3);
  game().set("2 guard", 0);
  show_member_page(3);
  read_page(ids);
  click(ids.edit_boxes[8]);  // guard: the focus in and out again
  leave_boxes(ids);
  ASSERT_EQ(text(ids.edit_boxes[8]), "");
  const Report read = report();
  for (std::string_view field : kStatistics) game().set(field_of(2, field), 1);
  game().set("2 element", 5);
  click(ids.write_button);
  EXPECT_EQ(text(ids.status_label), kWritten);
  EXPECT_EQ(game().get("2 guard"), 0);
  EXPECT_TRUE(only_changed(read, report(), {}));
}

TEST_F(EmptyBoxes, MaxOnANeverReadPageKeepsTheGamesElementAndExperience) {
  const ui::ids::MemberPageIds ids = member_page(7);
  game().set("6 element", 4);
  show_member_page(7);
  const Report before = report();
  click(ids.max_button);
  click(ids.write_button);
  EXPECT_EQ(text(ids.status_label), kWritten);
  for (std::size_t i = 0; i < kStatistics.size(); ++i) {
    EXPECT_EQ(game().get(field_of(6, kStatistics[i])), kMaxima[i]) << kStatistics[i];
  }
  EXPECT_EQ(game().get("6 element"), 4);
  EXPECT_TRUE(only_changed(before, report(),
                           keys_of(6, {"stamina", "stamina_max", "qi", "qi_max", "essence", "force", "inner_power",
                                       "sturdiness", "guard", "speed", "level"})));
}

// A 0 the player typed shows as an empty box once the focus leaves, and is
// still written as 0: in a statistic, in experience and in money.
TEST_F(EmptyBoxes, ATypedZeroIsWrittenAsZero) {
  const ui::ids::MemberPageIds ids = member_page(1);
  show_member_page(1);
  const Report before = report();
  type_into(ids.edit_boxes[1], "0");  // stamina_max
  leave_boxes(ids);
  ASSERT_EQ(text(ids.edit_boxes[1]), "");
  click(ids.write_button);
  EXPECT_EQ(text(ids.status_label), kWritten);
  type_into(ids.edit_boxes[11], "0");
  click(ids.experience_button);  // takes the focus first, as the player's click does
  ASSERT_EQ(text(ids.edit_boxes[11]), "");
  EXPECT_EQ(text(ids.status_label), "提示：经验值成功写入。");
  EXPECT_TRUE(only_changed(before, report(), keys_of(0, {"stamina_max", "experience"})));
  EXPECT_EQ(game().get("0 stamina_max"), 0);
  EXPECT_EQ(game().get("0 experience"), 0);

  show_extras_page();
  type_into(ui::ids::kMoneyEditBox, "0");
  click(ui::ids::kWriteMoneyButton);
  ASSERT_EQ(text(ui::ids::kMoneyEditBox), "");
  EXPECT_EQ(text(ui::ids::kMoneyStatusLabel), "提示：金钱成功写入。");
  EXPECT_EQ(game().get("money"), 0);
}

TEST_F(EmptyBoxes, MoneyWithAnUntouchedEmptyBoxWritesNothing) {
  show_extras_page();
  const Report before = report();
  click(ui::ids::kWriteMoneyButton);
  EXPECT_EQ(text(ui::ids::kMoneyStatusLabel), kNoMoneyToWrite);
  EXPECT_EQ(game().get("money"), 12345);
  EXPECT_EQ(clips_played(), 0u);

  // Read, it is written back as it was; a value typed afterwards is written.
  click(ui::ids::kReadMoneyButton);
  game().set("money", 7);
  click(ui::ids::kWriteMoneyButton);
  EXPECT_EQ(game().get("money"), 12345);
  type_into(ui::ids::kMoneyEditBox, "500");
  click(ui::ids::kWriteMoneyButton);
  EXPECT_EQ(game().get("money"), 500);
  EXPECT_TRUE(only_changed(before, report(), {"money"}));
}

// An element the combo box has no item for shows as no selection, and the
// write leaves it as the game has it.
TEST_F(EmptyBoxes, AnElementOutsideTheListIsNotWrittenBack) {
  const ui::ids::MemberPageIds ids = member_page(4);
  game().set("3 element", 9);
  show_member_page(4);
  read_page(ids);
  EXPECT_EQ(number(ids.element_box, kSelectedIndex), -1);
  const Report read = report();
  click(ids.write_button);
  EXPECT_EQ(text(ids.status_label), kWritten);
  EXPECT_EQ(game().get("3 element"), 9);
  EXPECT_TRUE(only_changed(read, report(), {}));
}

TEST_F(EmptyBoxes, ALockKeepsOnlyTheTypedFields) {
  const ui::ids::MemberPageIds ids = member_page(6);
  show_member_page(6);
  type_into(ids.edit_boxes[0], "1111");
  click(ids.lock_box);
  click(ids.write_button);
  ASSERT_TRUE(locked(ids));
  ASSERT_TRUE(wait_for_game_value("5 stamina", 1111));
  const Report locked_state = report();
  game().set("5 stamina", 3);
  game().set("5 level", 3);
  game().set("5 element", 2);
  EXPECT_TRUE(wait_for_game_value("5 stamina", 1111));
  let_timers_run(3);
  EXPECT_EQ(game().get("5 level"), 3) << "a field the player left empty is the game's";
  EXPECT_EQ(game().get("5 element"), 2);
  EXPECT_TRUE(only_changed(locked_state, report(), keys_of(5, {"level", "element"})));
}

// What a page held for one game is not written into the next: its values
// must be read (or typed) again. A locked page keeps its values and goes on
// locking them.
TEST_F(EmptyBoxes, ANewGameForgetsTheValuesOfUnlockedPages) {
  const ui::ids::MemberPageIds read_page_ids = member_page(2);
  const ui::ids::MemberPageIds typed_page_ids = member_page(3);
  const ui::ids::MemberPageIds locked_page_ids = member_page(4);
  show_member_page(2);
  read_page(read_page_ids);
  show_member_page(3);
  type_into(typed_page_ids.edit_boxes[0], "2222");
  choose_item(typed_page_ids.element_box, 1);
  show_member_page(4);
  type_into(locked_page_ids.edit_boxes[0], "3333");
  click(locked_page_ids.lock_box);
  click(locked_page_ids.write_button);
  ASSERT_TRUE(locked(locked_page_ids));
  show_extras_page();
  click(ui::ids::kReadMoneyButton);

  quit_game();
  start_game();
  EXPECT_TRUE(wait_for_game_value("3 stamina", 3333)) << "the locked page goes on locking";
  const Report fresh = report();
  show_member_page(2);
  click(read_page_ids.write_button);
  EXPECT_EQ(text(read_page_ids.status_label), kNothingToWrite);
  show_member_page(3);
  click(typed_page_ids.write_button);
  EXPECT_EQ(text(typed_page_ids.status_label), kNothingToWrite);
  EXPECT_EQ(text(typed_page_ids.edit_boxes[0]), "2222") << "the boxes still show what they showed";
  show_extras_page();
  click(ui::ids::kWriteMoneyButton);
  EXPECT_EQ(text(ui::ids::kMoneyStatusLabel), kNoMoneyToWrite);
  EXPECT_TRUE(only_changed(fresh, report(), {}));
}

}  // namespace
}  // namespace trainer_test

namespace trainer_test {
namespace {

// The lock box ticked while no game runs: once a game runs, the write button
// on the page that was never read neither writes nor locks.
using EmptyBoxesBeforeTheGame = TrainerFixture;

TEST_F(EmptyBoxesBeforeTheGame, ALockTickedBeforeTheGameRunsLocksNothing) {
  const ui::ids::MemberPageIds ids = member_page(1);
  show_member_page(1);
  click(ids.lock_box);
  start_game();
  const Report before = report();
  click(ids.write_button);
  EXPECT_EQ(text(ids.status_label), kNothingToWrite);
  EXPECT_EQ(number(ids.lock_timer, kTimerInterval), 0);
  let_timers_run(3);
  EXPECT_TRUE(only_changed(before, report(), {}));
}

}  // namespace
}  // namespace trainer_test
