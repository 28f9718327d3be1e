// SPDX-License-Identifier: GPL-3.0-or-later
// Without a game the player's actions do nothing at all; the status line says
// whether a game runs and whether its memory can be edited.
#include <gtest/gtest.h>

#include "core/features/control_access.h"
#include "tests/support/trainer_fixture.h"
#include "tests/trainer_e2e/game_fields.h"

namespace trainer_test {
namespace {

using trainer::controls::kCheckBoxCaption;
using trainer::controls::kSuperBtnCaption;
using trainer::controls::kTimerInterval;
using ui::ids::member_page;

constexpr std::string_view kRunning = " 游戏正在运行，可以修改。";
constexpr std::string_view kNotRunning = " 游戏尚未运行，不能修改。";
constexpr std::string_view kNoSaveLoaded = " 游戏正在运行，请先读档。";
constexpr std::int32_t kGreen = 0x008000;
constexpr std::int32_t kRed = 0x0000FF;

using NoGame = TrainerFixture;

TEST_F(NoGame, EveryButtonOfTheMemberPageDoesNothing) {
  for (int page : {1, 10}) {
    SCOPED_TRACE("page " + std::to_string(page));
    const ui::ids::MemberPageIds ids = member_page(page);
    show_member_page(page);
    const std::string first_caption = text(ids.status_label);
    type_into(ids.edit_boxes[0], "500");
    type_into(ids.edit_boxes[11], "600");
    for (std::uint32_t button : {ids.read_button, ids.max_button, ids.write_button, ids.experience_button}) {
      click(button);
      EXPECT_EQ(text(ids.status_label), first_caption) << std::hex << button;
    }
    EXPECT_EQ(text(ids.edit_boxes[0]), "500");
    EXPECT_EQ(text(ids.edit_boxes[1]), "") << "max filled the boxes";
    EXPECT_EQ(text(ids.edit_boxes[11]), "600");

    // The box itself ticks, but the handler behind it stays silent, and a
    // press of the write button neither writes nor locks.
    click(ids.lock_box);
    EXPECT_EQ(text(ids.write_button, kSuperBtnCaption), "写入数据");
    click(ids.write_button);
    EXPECT_EQ(number(ids.lock_timer, kTimerInterval), 0);
    EXPECT_EQ(text(ids.write_button, kSuperBtnCaption), "写入数据");
    EXPECT_FALSE(disabled(ids.read_button));
    EXPECT_EQ(text(ids.status_label), first_caption);
  }
  EXPECT_EQ(clips_played(), 0u);
}

TEST_F(NoGame, TheExtrasPageDoesNothing) {
  show_extras_page();
  const std::string first_caption = text(ui::ids::kMoneyStatusLabel);
  type_into(ui::ids::kMoneyEditBox, "42");
  click(ui::ids::kReadMoneyButton);
  click(ui::ids::kWriteMoneyButton);
  EXPECT_EQ(text(ui::ids::kMoneyStatusLabel), first_caption);
  EXPECT_EQ(text(ui::ids::kMoneyEditBox), "42");

  // The switch is disabled while no game is attached and takes no click.
  EXPECT_TRUE(disabled(ui::ids::kWorldMapSwitch));
  const std::string caption = text(ui::ids::kWorldMapSwitch, kCheckBoxCaption);
  click(ui::ids::kWorldMapSwitch);
  EXPECT_EQ(number(ui::ids::kWorldMapTimer, kTimerInterval), 0);
  EXPECT_EQ(text(ui::ids::kWorldMapSwitch, kCheckBoxCaption), caption);
  EXPECT_EQ(clips_played(), 0u);
}

TEST_F(NoGame, StatusLineFollowsTheGame) {
  EXPECT_EQ(status_caption(), kNotRunning);
  EXPECT_EQ(status_colour(), kRed);

  start_game();  // waits for the caption
  EXPECT_EQ(status_colour(), kGreen);
  EXPECT_FALSE(disabled(ui::ids::kWorldMapSwitch));

  // Found, but the root pointer's page cannot be read: its data is not there.
  game().command("protect root none");
  EXPECT_TRUE(wait_for([this] { return status_caption() == kNoSaveLoaded; })) << status_caption();
  EXPECT_EQ(status_colour(), kRed);
  EXPECT_TRUE(disabled(ui::ids::kWorldMapSwitch));
  game().command("protect root write");
  EXPECT_TRUE(wait_for([this] { return status_caption() == kRunning; })) << status_caption();
  EXPECT_EQ(status_colour(), kGreen);

  quit_game();  // waits for the caption
  EXPECT_EQ(status_colour(), kRed);
  EXPECT_TRUE(disabled(ui::ids::kWorldMapSwitch));
}

// A game that is killed instead of quitting is noticed the same way.
TEST_F(NoGame, AKilledGameIsNoticed) {
  start_game();
  game().kill();
  EXPECT_TRUE(wait_for([this] { return status_caption() == kNotRunning; })) << status_caption();
  const ui::ids::MemberPageIds ids = member_page(1);
  show_member_page(1);
  const std::string first_caption = text(ids.status_label);
  click(ids.read_button);
  EXPECT_EQ(text(ids.status_label), first_caption);
  EXPECT_EQ(text(ids.edit_boxes[0]), "");
}

}  // namespace
}  // namespace trainer_test
