// SPDX-License-Identifier: GPL-3.0-or-later
// A game whose memory the trainer may not touch (another user's, or one the
// system protects): the status line says so in red, and nothing is written,
// whatever is locked, switched on or pressed.
//
// The game refuses access by making itself not dumpable; the test process,
// which is also the trainer, gives up CAP_SYS_PTRACE (if it runs as root) for
// the test, so that the kernel's check refuses it as it would refuse a user.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/game_faults/faulty_game_fixture.h"
#include "tests/game_faults/ptrace_capability.h"
#include "tests/game_faults/sleeping_namesake.h"

namespace trainer_test {
namespace {

class NoAccess : public TrainerFixture {
 protected:
  void SetUp() override {
    TrainerFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(set_ptrace_capability(false));
    for (trainer::HotKey key : kKeys) trainer::store_hot_key_identifier(key, identifier_of(key));
  }
  void TearDown() override {
    game_.reset();
    for (trainer::HotKey key : kKeys) trainer::store_hot_key_identifier(key, 0);
    EXPECT_TRUE(set_ptrace_capability(true));
    TrainerFixture::TearDown();
  }

  std::unique_ptr<game::StandInGame> game_;
};

TEST_F(NoAccess, TheStatusLineSaysSoAndNothingIsWritten) {
  // The lock and the switches are set up with a game that can be edited;
  // then that game ends and one that refuses access starts.
  game_ = std::make_unique<game::StandInGame>();
  ASSERT_TRUE(wait_for([this] { return status_caption() == kRunning; })) << status_caption();
  const ui::ids::MemberPageIds ids = ui::ids::member_page(1);
  ASSERT_NO_FATAL_FAILURE(show_member_page(1));
  type_into(ids.edit_boxes[0], "4321");
  click(ids.lock_box);
  click(ids.write_button);
  ASSERT_NE(number(ids.lock_timer, trainer::controls::kTimerInterval), 0);
  ASSERT_TRUE(wait_for([this] { return game_->get("0 stamina") == 4321; }));
  ASSERT_NO_FATAL_FAILURE(show_extras_page());
  click(ui::ids::kWorldMapSwitch);
  ASSERT_NO_FATAL_FAILURE(press_hot_key(trainer::HotKey::maze_switch));
  game_->quit();
  game_.reset();
  ASSERT_TRUE(wait_for([this] { return status_caption() == kNotRunning; })) << status_caption();

  game::StartOptions options;
  options.arguments = {"--no-access"};
  game_ = std::make_unique<game::StandInGame>(options);
  EXPECT_TRUE(wait_for([this] {
    return status_caption() == kUnreadable && status_colour() == kRed;
  })) << "status line: " << status_caption();
  EXPECT_TRUE(disabled(ui::ids::kWorldMapSwitch));
  // The player is told once, for this game, why and what to do.
  ASSERT_TRUE(wait_for([this] { return !prompts().empty(); })) << "no explanation shown";
  EXPECT_NE(prompts().front().find("系统不允许它读写游戏的内存"), std::string::npos) << prompts().front();
  EXPECT_NE(prompts().front().find("--launch %command%"), std::string::npos) << prompts().front();
  EXPECT_EQ(prompts().front().find("setcap"), std::string::npos) << prompts().front();

  const Report before = game_->report();
  for (trainer::HotKey key : kKeys) {
    if (key != trainer::HotKey::maze_switch) press_hot_key(key);
  }
  const ui::ids::MemberPageIds second = ui::ids::member_page(2);
  ASSERT_NO_FATAL_FAILURE(show_member_page(2));
  click(second.read_button);
  EXPECT_EQ(text(second.status_label), kReadFailed);
  let_timers_run(3);
  for (const std::string& changed : differences(before, game_->report())) ADD_FAILURE() << "written: " << changed;
  EXPECT_TRUE(no_stray_write(*game_));
  EXPECT_EQ(status_caption(), kUnreadable);
  EXPECT_EQ(prompts().size(), 1u) << "the explanation came again for the same game";
}

// Another user's process named like the game (a hung one, here a renamed
// sleep) comes first in the process list: the player's own game beside it is
// the one edited, with a green status line and no advice about the other
// user's process.
TEST_F(NoAccess, AnotherUsersNamesakeBeforeTheGameDoesNotHideIt) {
  ASSERT_EQ(test_support::missing_tools({{"setpriv", "util-linux"}}), "");
  SleepingNamesake another_users(/*another_user=*/true);
  ASSERT_TRUE(another_users.named_as_the_game()) << "the namesake did not start";
  game_ = std::make_unique<game::StandInGame>(game::StartOptions{.require_only_game = false});
  ASSERT_EQ(game::running_games(), (std::vector<std::uint32_t>{another_users.pid(), game_->pid()}))
      << "the namesake is not listed first";

  EXPECT_TRUE(wait_for([this] { return status_caption() == kRunning && status_colour() == kGreen; }))
      << "status line: " << status_caption();
  const ui::ids::MemberPageIds ids = ui::ids::member_page(1);
  ASSERT_NO_FATAL_FAILURE(show_member_page(1));
  type_into(ids.edit_boxes[0], "4321");
  click(ids.write_button);
  EXPECT_TRUE(wait_for([this] { return game_->get("0 stamina") == 4321; })) << "the player's game was not written";
  let_timers_run(3);
  EXPECT_EQ(status_caption(), kRunning);
  EXPECT_EQ(prompts(), std::vector<std::string>{}) << "advice about the other user's process";
}

}  // namespace
}  // namespace trainer_test
