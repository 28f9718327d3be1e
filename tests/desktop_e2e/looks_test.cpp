// SPDX-License-Identifier: GPL-3.0-or-later
// Each window on screen, compared with a reference screenshot of ours.
#include "tests/desktop_e2e/trainer_on_desktop.h"

namespace desktop {
namespace {

// Whether a game runs on this machine is not this test's business.
const Region kStatusLine{place::kStatusLine[0], place::kStatusLine[1], place::kStatusLine[2], place::kStatusLine[3]};

using WindowLooks = TrainerOnDesktop;

TEST_F(WindowLooks, StartWindow) { EXPECT_EQ(check_look(desktop_, start_, "start"), ""); }

TEST_F(WindowLooks, AboutWindowOverTheStartWindow) {
  click(start_, place::kAboutTrainer);
  const auto about = desktop_.wait_for(kAboutWindow);
  ASSERT_TRUE(about);
  EXPECT_EQ(check_look(desktop_, *about, "about"), "");
}

TEST_F(WindowLooks, MainWindowOnTheMemberPage) {
  const Window main = open_main_window();
  EXPECT_EQ(check_look(desktop_, main, "main_members", kStatusLine), "");
}

TEST_F(WindowLooks, MainWindowOnTheExtrasPage) {
  const Window main = open_main_window();
  click(main, place::kExtrasTab);
  EXPECT_EQ(check_look(desktop_, main, "main_extras", kStatusLine), "");
}

TEST_F(WindowLooks, InstructionsWindow) {
  const Window main = open_main_window();
  click(main, place::kInstructions);
  const auto instructions = desktop_.wait_for(kInstructionsWindow);
  ASSERT_TRUE(instructions);
  EXPECT_EQ(check_look(desktop_, *instructions, "instructions"), "");
}

}  // namespace
}  // namespace desktop
