// SPDX-License-Identifier: GPL-3.0-or-later
// The extras page: money read and written through its box (typed and
// pasted), and the world-map encounter switch.
#include <gtest/gtest.h>

#include "core/features/control_access.h"
#include "tests/support/trainer_fixture.h"
#include "tests/trainer_e2e/game_fields.h"

namespace trainer_test {
namespace {

using trainer::controls::kCheckBoxCaption;
using trainer::controls::kCheckBoxColour;
using trainer::controls::kTicked;
using trainer::controls::kTimerInterval;
using ui::ids::kMoneyEditBox;
using ui::ids::kMoneyStatusLabel;

// Each test here starts on the extras page; the HasFatalFailure check keeps the page switch from
// running against a trainer whose attach already failed.
class ExtrasPage : public AttachedTrainer {
 protected:
  void SetUp() override {
    AttachedTrainer::SetUp();
    if (!HasFatalFailure()) show_extras_page();
  }
};

TEST_F(ExtrasPage, MoneyIsReadFromTheGame) {
  game().set("money", 4321);
  click(ui::ids::kReadMoneyButton);
  EXPECT_EQ(text(kMoneyStatusLabel), "提示：金钱成功读取。");
  EXPECT_EQ(text(kMoneyEditBox), "4321");
  // The one successful read accounts for exactly one clip.
  EXPECT_EQ(clips_played(), 1u);
}

TEST_F(ExtrasPage, TypedMoneyIsWrittenAndNothingElse) {
  const Report before = report();
  type_into(kMoneyEditBox, "654321");
  click(ui::ids::kWriteMoneyButton);
  EXPECT_EQ(text(kMoneyStatusLabel), "提示：金钱成功写入。");
  EXPECT_EQ(game().get("money"), 654321);
  // The snapshot taken before typing lets only_changed prove the write touched money alone.
  EXPECT_TRUE(only_changed(before, report(), {"money"}));
}

// Full-width digits are refused when typed, one by one, but a pasted text is
// taken as it is, and the write reads full-width digits as a number.
TEST_F(ExtrasPage, FullWidthDigitsCountWhenPastedNotWhenTyped) {
  // 77 is typed first so that the refused full-width digits leave a known value; the write then
  // proves the box still held only 77.
  type_into(kMoneyEditBox, "77");
  type_into(kMoneyEditBox, "１２３");
  EXPECT_EQ(text(kMoneyEditBox), "77");
  click(ui::ids::kWriteMoneyButton);
  EXPECT_EQ(game().get("money"), 77);

  paste_into(kMoneyEditBox, "１２３４５");
  EXPECT_EQ(text(kMoneyEditBox), "１２３４５");
  // Money is set to 1 before this write, so 12345 in the game can only come from the pasted
  // full-width text read as a number.
  game().set("money", 1);
  click(ui::ids::kWriteMoneyButton);
  EXPECT_EQ(text(kMoneyStatusLabel), "提示：金钱成功写入。");
  EXPECT_EQ(game().get("money"), 12345);
}

// Ticking the switch starts its timer at an interval of 100 and sets the ticked caption and
// colour; setting encounter to 56 after it has reached 0 checks that the timer keeps clearing it
// rather than clearing it once.
TEST_F(ExtrasPage, WorldMapSwitchKeepsEncountersAtZeroWhileOn) {
  const std::uint32_t box = ui::ids::kWorldMapSwitch;
  EXPECT_FALSE(disabled(box));
  game().set("0 encounter", 55);
  click(box);
  EXPECT_TRUE(property(box, kTicked).as_logical());
  EXPECT_EQ(number(ui::ids::kWorldMapTimer, kTimerInterval), 100);
  EXPECT_EQ(text(box, kCheckBoxCaption), "大地图不遇敌已开启");
  EXPECT_EQ(number(box, kCheckBoxColour), 0x008000);
  EXPECT_TRUE(wait_for_game_value("0 encounter", 0));
  game().set("0 encounter", 56);
  EXPECT_TRUE(wait_for_game_value("0 encounter", 0)) << "the switch keeps the field at 0 while on";

  click(box);
  EXPECT_FALSE(property(box, kTicked).as_logical());
  EXPECT_EQ(number(ui::ids::kWorldMapTimer, kTimerInterval), 0);
  EXPECT_EQ(text(box, kCheckBoxCaption), "大地图不遇敌已关闭");
  EXPECT_EQ(number(box, kCheckBoxColour), 0xFF0000);
  // With the timer interval back at 0, a value set after this snapshot must survive three timer
  // rounds and be the only field that differs.
  const Report off = report();
  game().set("0 encounter", 57);
  let_timers_run(3);
  EXPECT_EQ(game().get("0 encounter"), 57);
  EXPECT_TRUE(only_changed(off, report(), keys_of(0, {"encounter"})));
  // The two clicks on the switch together account for two clips.
  EXPECT_EQ(clips_played(), 2u);
}

}  // namespace
}  // namespace trainer_test
