// SPDX-License-Identifier: GPL-3.0-or-later
// The explanation shown when the system refuses access to the game's memory
// holds nothing up: while the player reads it, the status line goes on
// following the game, and it comes once per run for a kind of refusal, not
// once for every game process refused for the same reason.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/game_faults/faulty_game_fixture.h"
#include "tests/game_faults/ptrace_capability.h"

namespace trainer_test {
namespace {

class RefusedAccessPrompt : public TrainerFixture {
 protected:
  void SetUp() override {
    TrainerFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(set_ptrace_capability(false));
  }
  void TearDown() override {
    game_.reset();
    EXPECT_TRUE(set_ptrace_capability(true));
    TrainerFixture::TearDown();
  }

  // A game that refuses access (not dumpable), replacing any running one.
  void start_refusing_game() {
    game_.reset();
    game::StartOptions options;
    options.arguments = {"--no-access"};
    game_ = std::make_unique<game::StandInGame>(options);
  }

  std::unique_ptr<game::StandInGame> game_;
};

TEST_F(RefusedAccessPrompt, TheStatusLineFollowsTheGameWhileItIsOpenAndItComesOncePerKind) {
  bool checked_while_open = false;
  while_next_prompt_open([&] {
    checked_while_open = true;
    EXPECT_EQ(status_caption(), kUnreadable);
    // The game ends while the player reads: the status line says so.
    game_->quit();
    game_.reset();
    EXPECT_TRUE(wait_for([&] { return status_caption() == kNotRunning; }))
        << "the status line stopped while the prompt was open: " << status_caption();
    // Another game process, refused for the same reason, raises no second
    // prompt beside this one.
    start_refusing_game();
    EXPECT_TRUE(wait_for([&] { return status_caption() == kUnreadable; })) << status_caption();
    let_timers_run(3);
  });
  start_refusing_game();
  ASSERT_TRUE(wait_for([&] { return checked_while_open; })) << "no explanation shown";
  ASSERT_FALSE(prompts().empty());
  EXPECT_NE(prompts().front().find("系统不允许它读写游戏的内存"), std::string::npos) << prompts().front();

  // Nor after it is closed: a third game refused for the same reason.
  let_timers_run(3);
  start_refusing_game();
  EXPECT_TRUE(wait_for([&] { return status_caption() == kUnreadable; })) << status_caption();
  let_timers_run(5);
  EXPECT_EQ(prompts().size(), 1u) << "the explanation came again for another game refused for the same reason";

  // A game that can be edited turns the line green again.
  game_.reset();
  game_ = std::make_unique<game::StandInGame>();
  EXPECT_TRUE(wait_for([&] { return status_caption() == kRunning && status_colour() == kGreen; }))
      << status_caption();
}

}  // namespace
}  // namespace trainer_test
