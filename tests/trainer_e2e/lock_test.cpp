// SPDX-License-Identifier: GPL-3.0-or-later
// Locking a member page: the write button's captions, what the lock disables,
// and the lock timer writing the page into the game every tick.
#include <gtest/gtest.h>

#include "core/features/control_access.h"
#include "tests/support/trainer_fixture.h"
#include "tests/trainer_e2e/game_fields.h"

namespace trainer_test {
namespace {

using trainer::controls::kSuperBtnCaption;
using trainer::controls::kTicked;
using trainer::controls::kTimerInterval;
using ui::ids::member_page;

class Lock : public AttachedTrainer {
 protected:
  std::string caption(const ui::ids::MemberPageIds& ids) const { return text(ids.write_button, kSuperBtnCaption); }
  bool locked(const ui::ids::MemberPageIds& ids) const { return number(ids.lock_timer, kTimerInterval) != 0; }

  // Shows the page, reads it and locks it with its boxes as they are then.
  void read_and_lock(int page, const std::function<void()>& edit_boxes = {}) {
    const ui::ids::MemberPageIds ids = member_page(page);
    ASSERT_NO_FATAL_FAILURE(show_member_page(page));
    click(ids.read_button);
    ASSERT_TRUE(wait_for([&] { return text(ids.status_label) == "提示：数据成功读取。"; }));
    if (edit_boxes) edit_boxes();
    click(ids.lock_box);
    click(ids.write_button);
    ASSERT_TRUE(locked(ids));
  }
};

TEST_F(Lock, CaptionsAndDisabledControlsFollowTheLock) {
  const ui::ids::MemberPageIds ids = member_page(1);
  show_member_page(1);
  EXPECT_EQ(caption(ids), "写入数据");
  // Read first: a page with nothing to write does not lock.
  click(ids.read_button);
  ASSERT_TRUE(wait_for([&] { return text(ids.status_label) == "提示：数据成功读取。"; }));

  click(ids.lock_box);
  EXPECT_TRUE(property(ids.lock_box, kTicked).as_logical());
  EXPECT_EQ(caption(ids), "锁定数据");
  EXPECT_FALSE(locked(ids)) << "ticking the box alone does not lock";

  click(ids.write_button);
  EXPECT_TRUE(locked(ids));
  EXPECT_EQ(number(ids.lock_timer, kTimerInterval), 100);
  EXPECT_EQ(caption(ids), "数据已锁定");
  EXPECT_EQ(text(ids.status_label), "提示：数据已经锁定。");
  for (std::uint32_t control : {ids.read_button, ids.max_button, ids.lock_box, ids.element_box}) {
    EXPECT_TRUE(disabled(control)) << std::hex << control;
  }
  for (std::size_t i = 0; i < 11; ++i) EXPECT_TRUE(disabled(ids.edit_boxes[i])) << "box " << i;
  // Experience stays writable, and the write button is how the lock ends.
  for (std::uint32_t control : {ids.write_button, ids.edit_boxes[11], ids.experience_button}) {
    EXPECT_FALSE(disabled(control)) << std::hex << control;
  }

  // The disabled boxes refuse the mouse: the lock box stays ticked.
  click(ids.lock_box);
  EXPECT_TRUE(property(ids.lock_box, kTicked).as_logical());

  click(ids.write_button);
  EXPECT_FALSE(locked(ids));
  EXPECT_EQ(caption(ids), "锁定数据");
  EXPECT_EQ(text(ids.status_label), "提示：数据已经解锁。");
  for (std::uint32_t control : {ids.read_button, ids.max_button, ids.lock_box, ids.element_box}) {
    EXPECT_FALSE(disabled(control)) << std::hex << control;
  }
  for (std::size_t i = 0; i < 11; ++i) EXPECT_FALSE(disabled(ids.edit_boxes[i])) << "box " << i;

  click(ids.lock_box);
  EXPECT_EQ(caption(ids), "写入数据");
}

TEST_F(Lock, ThePressOnlyLocksAndTheFirstTickWrites) {
  const ui::ids::MemberPageIds ids = member_page(1);
  ASSERT_NO_FATAL_FAILURE(read_and_lock(1, [&] { type_into(ids.edit_boxes[0], "1111"); }));
  // No event has been processed since the press: no tick yet, nothing written.
  EXPECT_EQ(game().get("0 stamina"), 320);
  EXPECT_TRUE(wait_for_game_value("0 stamina", 1111));
}

TEST_F(Lock, TheLockPutsBackWhatTheGameChanges) {
  const ui::ids::MemberPageIds ids = member_page(1);
  ASSERT_NO_FATAL_FAILURE(read_and_lock(1, [&] {
    type_into(ids.edit_boxes[0], "1111");
    type_into(ids.edit_boxes[10], "77");
  }));
  ASSERT_TRUE(wait_for_game_value("0 stamina", 1111));
  for (int round = 0; round < 3; ++round) {
    game().set("0 stamina", 5);
    game().set("0 level", 1);
    EXPECT_TRUE(wait_for_game_value("0 stamina", 1111)) << "round " << round;
    EXPECT_TRUE(wait_for_game_value("0 level", 77)) << "round " << round;
  }
}

TEST_F(Lock, ExperienceIsStillWrittenWhileLockedAndIsNotLocked) {
  const ui::ids::MemberPageIds ids = member_page(1);
  ASSERT_NO_FATAL_FAILURE(read_and_lock(1));
  type_into(ids.edit_boxes[11], "999999");
  click(ids.experience_button);
  EXPECT_EQ(text(ids.status_label), "提示：经验值成功写入。");
  EXPECT_EQ(game().get("0 experience"), 999999);
  // The lock keeps the statistics, not the experience.
  game().set("0 experience", 5);
  game().set("0 stamina", 5);
  ASSERT_TRUE(wait_for_game_value("0 stamina", 320));
  let_timers_run(3);
  EXPECT_EQ(game().get("0 experience"), 5);
}

TEST_F(Lock, TwoLockedPagesEachKeepOnlyTheirOwnSlot) {
  const ui::ids::MemberPageIds second = member_page(2);
  const ui::ids::MemberPageIds tenth = member_page(10);
  ASSERT_NO_FATAL_FAILURE(read_and_lock(2, [&] {
    click(second.max_button);
    choose_item(second.element_box, 5);
  }));
  ASSERT_NO_FATAL_FAILURE(read_and_lock(10, [&] { type_into(tenth.edit_boxes[0], "4321"); }));
  ASSERT_TRUE(wait_for_game_value("1 stamina", 9999));
  ASSERT_TRUE(wait_for_game_value("10 stamina", 4321));
  const Report locked_state = report();

  game().set("1 stamina", 1);
  game().set("10 stamina", 2);
  game().set("9 stamina", 3);
  EXPECT_TRUE(wait_for_game_value("1 stamina", 9999));
  EXPECT_TRUE(wait_for_game_value("10 stamina", 4321));
  let_timers_run(2);
  EXPECT_EQ(game().get("9 stamina"), 3) << "slot 9 has no page and no lock";
  EXPECT_EQ(game().get("1 element"), 5);
  EXPECT_TRUE(only_changed(locked_state, report(), keys_of(9, {"stamina"})));
}

// While the chain to the member is broken the lock writes nothing anywhere,
// and it takes hold again once the chain is back.
TEST_F(Lock, ABrokenChainPausesTheLock) {
  const ui::ids::MemberPageIds ids = member_page(1);
  ASSERT_NO_FATAL_FAILURE(read_and_lock(1, [&] { type_into(ids.edit_boxes[0], "1111"); }));
  ASSERT_TRUE(wait_for_game_value("0 stamina", 1111));
  game().command("root clear");
  game().set("0 stamina", 5);
  const Report broken = report();
  let_timers_run(3);
  EXPECT_TRUE(only_changed(broken, report(), {}));
  EXPECT_TRUE(locked(ids));
  game().command("root restore");
  EXPECT_TRUE(wait_for_game_value("0 stamina", 1111));
}

// The lock timer does not ask whether a game is attached: a lock left on
// while the game is away reaches the next game as soon as it is found.
TEST_F(Lock, ALockLeftOnReachesTheNextGame) {
  const ui::ids::MemberPageIds ids = member_page(1);
  ASSERT_NO_FATAL_FAILURE(read_and_lock(1, [&] { click(ids.max_button); }));
  ASSERT_TRUE(wait_for_game_value("0 stamina", 9999));
  quit_game();
  let_timers_run(2);
  EXPECT_TRUE(locked(ids));
  start_game();
  EXPECT_TRUE(wait_for_game_value("0 stamina", 9999));
  EXPECT_TRUE(wait_for_game_value("0 level", 99));
}

}  // namespace
}  // namespace trainer_test
