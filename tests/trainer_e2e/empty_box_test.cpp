// SPDX-License-Identifier: GPL-3.0-or-later
// Only boxes that show a value are written: an empty box, never filled or
// emptied by the player, leaves the game's value alone, and a page or money
// box with nothing to write says so instead of writing zeros. When the game
// goes away, the unlocked pages and the money box are emptied. Checked in the
// game.
#include <gtest/gtest.h>

#include <Qt>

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
  // box cleans its number up, as it does for the player.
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
// which its box shows as 0 after the focus has been in it and left.
TEST_F(EmptyBoxes, AReadPageWritesEveryFieldAndAReadZeroStaysAValue) {
  const ui::ids::MemberPageIds ids = member_page(3);
  game().set("2 guard", 0);
  show_member_page(3);
  read_page(ids);
  click(ids.edit_boxes[8]);  // guard: the focus in and out again
  leave_boxes(ids);
  ASSERT_EQ(text(ids.edit_boxes[8]), "0");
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

// A 0 the player typed stays 0 once the focus leaves, and is written as 0: in
// a statistic, in experience and in money.
TEST_F(EmptyBoxes, ATypedZeroIsWrittenAsZero) {
  const ui::ids::MemberPageIds ids = member_page(1);
  show_member_page(1);
  const Report before = report();
  type_into(ids.edit_boxes[1], "0");  // stamina_max
  leave_boxes(ids);
  ASSERT_EQ(text(ids.edit_boxes[1]), "0");
  click(ids.write_button);
  EXPECT_EQ(text(ids.status_label), kWritten);
  type_into(ids.edit_boxes[11], "0");
  click(ids.experience_button);  // takes the focus first, as the player's click does
  ASSERT_EQ(text(ids.edit_boxes[11]), "0");
  EXPECT_EQ(text(ids.status_label), "提示：经验值成功写入。");
  EXPECT_TRUE(only_changed(before, report(), keys_of(0, {"stamina_max", "experience"})));
  EXPECT_EQ(game().get("0 stamina_max"), 0);
  EXPECT_EQ(game().get("0 experience"), 0);

  show_extras_page();
  type_into(ui::ids::kMoneyEditBox, "0");
  click(ui::ids::kWriteMoneyButton);
  ASSERT_EQ(text(ui::ids::kMoneyEditBox), "0");
  EXPECT_EQ(text(ui::ids::kMoneyStatusLabel), "提示：金钱成功写入。");
  EXPECT_EQ(game().get("money"), 0);
}

struct ClearedBox {
  const char* what;
  int page;         // 0: the money box of the extras page
  std::size_t box;  // the member page's edit box
  bool read_first;  // read, then select all and Delete; otherwise "5", then Backspace
  std::string_view said;
};

// A box the player emptied holds nothing, however it was emptied and whatever
// filled it before: the button leaves the game's value alone, and a page or
// money box with nothing else to write says so.
TEST_F(EmptyBoxes, ABoxThePlayerEmptiedIsNotWritten) {
  const ClearedBox cases[] = {
      {"内力: 5, then Backspace", 1, 6, false, kNothingToWrite},
      {"体力, read, then emptied", 2, 0, true, kWritten},
      {"经验, read, then emptied", 3, 11, true, kNothingToWrite},
      {"money: 5, then Backspace", 0, 0, false, kNoMoneyToWrite},
      {"money, read, then emptied", 0, 0, true, kNoMoneyToWrite},
  };
  for (const ClearedBox& c : cases) {
    SCOPED_TRACE(c.what);
    const bool money = c.page == 0;
    const ui::ids::MemberPageIds ids = member_page(money ? 1 : c.page);
    const std::uint32_t box = money ? ui::ids::kMoneyEditBox : ids.edit_boxes[c.box];
    const std::uint32_t button = money ? ui::ids::kWriteMoneyButton
                                 : c.box == 11 ? ids.experience_button
                                               : ids.write_button;
    const std::uint32_t status = money ? ui::ids::kMoneyStatusLabel : ids.status_label;
    const std::string field = money ? "money"
                              : field_of(slot_of_page(c.page), c.box == 11 ? "experience" : kStatistics[c.box]);
    if (money) {
      show_extras_page();
    } else {
      show_member_page(c.page);
    }
    if (c.read_first) {
      click(money ? ui::ids::kReadMoneyButton : ids.read_button);
      ASSERT_TRUE(wait_for([&] { return text(status) == (money ? "提示：金钱成功读取。" : kRead); }));
    }
    game().set(field, 4321);
    if (c.read_first) {
      type_into(box, "");  // select all, Delete
    } else {
      type_into(box, "5");
      press_key(box, Qt::Key_Backspace);
    }
    ASSERT_EQ(text(box), "");
    const Report before = report();
    click(button);  // takes the focus from the box first, as the player's click does
    EXPECT_EQ(text(status), c.said);
    EXPECT_EQ(text(box), "") << "an empty box stays empty when it loses the focus";
    EXPECT_EQ(game().get(field), 4321);
    EXPECT_TRUE(only_changed(before, report(), {}));
  }
}

// Under the lock, a box the player emptied is left to the game while the
// others are held; a page whose only value was emptied does not lock.
TEST_F(EmptyBoxes, ABoxThePlayerEmptiedIsNotLocked) {
  const ui::ids::MemberPageIds ids = member_page(8);
  show_member_page(8);
  read_page(ids);
  const std::int32_t level = game().get("7 level");
  type_into(ids.edit_boxes[0], "");  // 体力: select all, Delete
  click(ids.lock_box);
  click(ids.write_button);
  ASSERT_TRUE(locked(ids));
  game().set("7 stamina", 3);
  game().set("7 level", 3);
  EXPECT_TRUE(wait_for_game_value("7 level", level)) << "the lock holds the other fields";
  let_timers_run(3);
  EXPECT_EQ(game().get("7 stamina"), 3) << "the emptied field is the game's";

  const ui::ids::MemberPageIds emptied = member_page(9);
  show_member_page(9);
  const Report before = report();
  type_into(emptied.edit_boxes[6], "5");  // 内力
  press_key(emptied.edit_boxes[6], Qt::Key_Backspace);
  click(emptied.lock_box);
  click(emptied.write_button);
  EXPECT_EQ(text(emptied.status_label), kNothingToWrite);
  EXPECT_FALSE(locked(emptied));
  let_timers_run(3);
  EXPECT_TRUE(only_changed(before, report(), {}));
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

// What a page showed for one game is not written into the next: when the
// game goes away, the boxes of the unlocked pages and the money box are
// emptied, so they show what a write would put in, nothing. A locked page keeps
// its boxes and goes on locking them. What the player types while no game
// runs is kept for the game that comes.
TEST_F(EmptyBoxes, WhenTheGameGoesTheUnlockedPagesAreEmptied) {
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
  type_into(locked_page_ids.edit_boxes[11], "4444");
  click(locked_page_ids.lock_box);
  click(locked_page_ids.write_button);
  ASSERT_TRUE(locked(locked_page_ids));
  show_extras_page();
  click(ui::ids::kReadMoneyButton);
  ASSERT_FALSE(text(ui::ids::kMoneyEditBox).empty());

  quit_game();
  for (const ui::ids::MemberPageIds& ids : {read_page_ids, typed_page_ids}) {
    for (std::uint32_t box : ids.edit_boxes) EXPECT_EQ(text(box), "") << std::hex << "box 0x" << box;
    EXPECT_EQ(number(ids.element_box, kSelectedIndex), -1);
  }
  EXPECT_EQ(text(ui::ids::kMoneyEditBox), "");
  EXPECT_EQ(text(locked_page_ids.edit_boxes[0]), "3333") << "the locked page keeps its boxes";
  EXPECT_EQ(text(locked_page_ids.edit_boxes[11]), "4444");

  // Typed with no game running: kept, and written into the game that comes.
  show_member_page(3);
  type_into(typed_page_ids.edit_boxes[10], "37");  // level
  start_game();
  EXPECT_TRUE(wait_for_game_value("3 stamina", 3333)) << "the locked page goes on locking";
  EXPECT_EQ(text(typed_page_ids.edit_boxes[10]), "37");
  const Report fresh = report();
  show_member_page(2);
  click(read_page_ids.write_button);
  EXPECT_EQ(text(read_page_ids.status_label), kNothingToWrite);
  show_extras_page();
  click(ui::ids::kWriteMoneyButton);
  EXPECT_EQ(text(ui::ids::kMoneyStatusLabel), kNoMoneyToWrite);
  EXPECT_TRUE(only_changed(fresh, report(), {}));
  show_member_page(3);
  click(typed_page_ids.write_button);
  EXPECT_EQ(text(typed_page_ids.status_label), kWritten);
  EXPECT_TRUE(only_changed(fresh, report(), keys_of(2, {"level"})));
  EXPECT_EQ(game().get("2 level"), 37);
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
