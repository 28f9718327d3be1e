// SPDX-License-Identifier: GPL-3.0-or-later
// Every one of the ten member pages reaches its own party slot through its
// own buttons and its own lock timer: the handlers are bound once per page,
// and a page bound to its neighbour's slot would show here.
#include <gtest/gtest.h>

#include "tests/support/trainer_fixture.h"
#include "tests/trainer_e2e/game_fields.h"

namespace trainer_test {
namespace {

using ui::ids::member_page;

using EveryPage = AttachedTrainer;

// Every page is checked in one session, each writing stamina and experience offset by its own page
// number (page 3 writes 1003 and 50003), so a page bound to a neighbour's slot would put its
// number into the wrong slot and fail the checks after the loop.
TEST_F(EveryPage, ReadWriteAndExperienceReachTheirOwnSlot) {
  const Report before = report();
  std::vector<std::string> written;
  for (int page = 1; page <= ui::ids::kMemberPageCount; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const ui::ids::MemberPageIds ids = member_page(page);
    const int slot = slot_of_page(page);
    show_member_page(page);
    click(ids.read_button);
    EXPECT_EQ(text(ids.status_label), "提示：数据成功读取。");
    EXPECT_EQ(text(ids.edit_boxes[0]), std::to_string(game().get(field_of(slot, "stamina"))));
    EXPECT_EQ(text(ids.edit_boxes[11]), std::to_string(game().get(field_of(slot, "experience"))));
    type_into(ids.edit_boxes[0], std::to_string(1000 + page));
    click(ids.write_button);
    EXPECT_EQ(text(ids.status_label), "提示：数据成功写入。");
    type_into(ids.edit_boxes[11], std::to_string(50000 + page));
    click(ids.experience_button);
    EXPECT_EQ(text(ids.status_label), "提示：经验值成功写入。");
    // Gathers each page's two keys; only_changed at the end then fails on any other field that
    // moved, such as a slot no page owns or one written by two pages.
    for (const std::string& key : keys_of(slot, {"stamina", "experience"})) written.push_back(key);
  }
  for (int page = 1; page <= ui::ids::kMemberPageCount; ++page) {
    EXPECT_EQ(game().get(field_of(slot_of_page(page), "stamina")), 1000 + page) << "page " << page;
    EXPECT_EQ(game().get(field_of(slot_of_page(page), "experience")), 50000 + page) << "page " << page;
  }
  EXPECT_TRUE(only_changed(before, report(), written));
}

// All pages are locked first and only then are the fields disturbed, so every lock timer runs at
// once and each must restore its own slot's value, 2000 plus its page number.
TEST_F(EveryPage, EachLockKeepsItsOwnSlot) {
  for (int page = 1; page <= ui::ids::kMemberPageCount; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const ui::ids::MemberPageIds ids = member_page(page);
    show_member_page(page);
    type_into(ids.edit_boxes[0], std::to_string(2000 + page));
    click(ids.lock_box);
    click(ids.write_button);
    EXPECT_EQ(text(ids.status_label), "提示：数据已经锁定。");
  }
  // Slots 0 to 10 are all reset to 1, including the slot that no page maps to.
  for (int slot = 0; slot <= 10; ++slot) game().set(field_of(slot, "stamina"), 1);
  for (int page = 1; page <= ui::ids::kMemberPageCount; ++page) {
    EXPECT_TRUE(wait_for_game_value(field_of(slot_of_page(page), "stamina"), 2000 + page)) << "page " << page;
  }
  let_timers_run(2);
  // Slot 9 stays at 1 only if no page's timer writes into it; two extra timer rounds give a
  // misbound lock time to show.
  EXPECT_EQ(game().get("9 stamina"), 1) << "slot 9 has no page";
}

}  // namespace
}  // namespace trainer_test
