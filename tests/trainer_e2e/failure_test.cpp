// SPDX-License-Identifier: GPL-3.0-or-later
// What the pages say and do when the game's data cannot be reached: a failure
// is reported as one, nothing is written, and the boxes keep what they showed.
#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "tests/support/trainer_fixture.h"
#include "tests/trainer_e2e/game_fields.h"
#include "tests/trainer_e2e/page_texts.h"

namespace trainer_test {
namespace {

using ui::ids::member_page;

using Failures = AttachedTrainer;

struct BrokenGame {
  const char* name;
  const char* break_command;
  const char* mend_command;
};

// Ways the chain to the first member can break: the root pointer emptied, an
// object on the way unreadable, the member object unreadable or read-only.
class MemberFailures : public Failures, public ::testing::WithParamInterface<BrokenGame> {
 protected:
  // The texts of a page's twelve boxes.
  std::array<std::string, 12> boxes(const ui::ids::MemberPageIds& ids) const {
    std::array<std::string, 12> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = text(ids.edit_boxes[i]);
    return texts;
  }
};

void PrintTo(const BrokenGame& broken, std::ostream* out) { *out << broken.name; }

std::string test_name(const ::testing::TestParamInfo<BrokenGame>& param) {
  std::string name = param.param.name;
  for (char& c : name) c = c == ' ' || c == '-' ? '_' : c;
  return name;
}

TEST_P(MemberFailures, ReadWriteAndExperienceSaySoAndWriteNothing) {
  const ui::ids::MemberPageIds ids = member_page(1);
  show_member_page(1);
  click(ids.read_button);
  ASSERT_TRUE(wait_for([&] { return text(ids.status_label) == "提示：数据成功读取。"; }));
  // Boxes that differ from the game, so a write that got through would show.
  click(ids.max_button);
  type_into(ids.edit_boxes[11], "777");
  const Report before = report();
  const std::array<std::string, 12> shown = boxes(ids);
  clear_clips();

  game().command(GetParam().break_command);
  const bool readable = std::string(GetParam().name) == "read-only member";
  click(ids.read_button);
  EXPECT_EQ(text(ids.status_label), readable ? "提示：数据成功读取。" : kReadFailed);
  if (!readable) {
    EXPECT_EQ(boxes(ids), shown) << "a failed read must leave the boxes alone";
  }
  if (readable) {
    // The read worked; put the boxes back to the values the game does not have.
    click(ids.max_button);
    type_into(ids.edit_boxes[11], "777");
  }
  click(ids.write_button);
  EXPECT_EQ(text(ids.status_label), kWriteFailed);
  click(ids.experience_button);
  EXPECT_EQ(text(ids.status_label), kExperienceFailed);
  EXPECT_EQ(boxes(ids), shown) << "a failed write must leave the boxes alone";
  if (!readable) {
    EXPECT_EQ(clips_played(), 0u);
  }

  game().command(GetParam().mend_command);
  EXPECT_TRUE(only_changed(before, report(), {}));
  EXPECT_EQ(game().get("0 stamina"), 320);
}

INSTANTIATE_TEST_SUITE_P(
    BrokenChains, MemberFailures,
    ::testing::Values(BrokenGame{"root cleared", "root clear", "root restore"},
                      BrokenGame{"unreadable root object", "protect root_object none", "protect root_object write"},
                      BrokenGame{"unreadable party table", "protect table none", "protect table write"},
                      BrokenGame{"unreadable member", "protect member0 none", "protect member0 write"},
                      BrokenGame{"read-only member", "protect member0 read", "protect member0 write"}),
    test_name);

TEST_F(Failures, MoneyReadAndWriteSaySoAndWriteNothing) {
  show_extras_page();
  type_into(ui::ids::kMoneyEditBox, "4321");
  const Report before = report();

  game().command("root clear");
  click(ui::ids::kReadMoneyButton);
  EXPECT_EQ(text(ui::ids::kMoneyStatusLabel), kMoneyReadFailed);
  EXPECT_EQ(text(ui::ids::kMoneyEditBox), "4321");
  click(ui::ids::kWriteMoneyButton);
  EXPECT_EQ(text(ui::ids::kMoneyStatusLabel), kMoneyWriteFailed);
  game().command("root restore");

  game().command("protect second read");  // read-only
  click(ui::ids::kWriteMoneyButton);
  EXPECT_EQ(text(ui::ids::kMoneyStatusLabel), kMoneyWriteFailed);
  game().command("protect second none");  // unreadable
  click(ui::ids::kReadMoneyButton);
  EXPECT_EQ(text(ui::ids::kMoneyStatusLabel), kMoneyReadFailed);
  EXPECT_EQ(text(ui::ids::kMoneyEditBox), "4321");
  game().command("protect second write");  // normal again

  EXPECT_EQ(clips_played(), 0u);
  EXPECT_TRUE(only_changed(before, report(), {}));
  EXPECT_EQ(game().get("money"), 12345);
}

}  // namespace
}  // namespace trainer_test
