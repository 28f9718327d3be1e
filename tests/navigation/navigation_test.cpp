// SPDX-License-Identifier: GPL-3.0-or-later
// Moving between the trainer's windows the way a player does: real clicks and
// keys on the real program under a private X server, its prompts answered by
// finding the message box on screen.
#include <filesystem>
#include <string>
#include <vector>

#include "core/features/guide_page.h"
#include "core/features/web_pages.h"
#include "tests/desktop_e2e/trainer_on_desktop.h"

namespace desktop {
namespace {

constexpr const char* kTrainerTitle = "Veldaran3多功能修改器";

using Navigation = TrainerOnDesktop;
using NavigationWithGame = TrainerWithGame;

TEST_F(Navigation, EnterOpensTheMainWindowAndHidesTheStartWindow) {
  open_main_window();
  EXPECT_TRUE(desktop_.wait_until_gone(kStartWindow)) << "the start window stayed visible";
  EXPECT_TRUE(desktop_.wait_for_tray_icon()) << "no tray icon";
  EXPECT_TRUE(desktop_.trainer_running());
}

TEST_F(Navigation, AboutOpensOverTheStartWindowAndClosesByItsButtonOrEsc) {
  click(start_, place::kAboutTrainer);
  auto about = desktop_.wait_for(kAboutWindow);
  ASSERT_TRUE(about);
  EXPECT_TRUE(desktop_.find(kStartWindow)) << "the start window hid behind the about window";
  click(*about, place::kCloseAbout);
  EXPECT_TRUE(desktop_.wait_until_gone(kAboutWindow));

  click(start_, place::kAboutTrainer);
  about = desktop_.wait_for(kAboutWindow);
  ASSERT_TRUE(about);
  desktop_.focus(*about);
  desktop_.key("Escape");
  EXPECT_TRUE(desktop_.wait_until_gone(kAboutWindow)) << "Esc did not close the about window";
  EXPECT_TRUE(desktop_.find(kStartWindow));
}

TEST_F(Navigation, EscLeavesTheStartAndMainWindowsOpen) {
  // Esc on the start window, then a click that opens the about window: once
  // the about window shows, the key before it has been handled.
  desktop_.focus(start_);
  desktop_.key("Escape");
  click(start_, place::kAboutTrainer);
  ASSERT_TRUE(desktop_.wait_for(kAboutWindow));
  EXPECT_TRUE(desktop_.find(kStartWindow)) << "Esc closed the start window";
  EXPECT_TRUE(desktop_.trainer_running());

  const Window main = open_main_window();
  desktop_.focus(main);
  desktop_.key("Escape");
  click(main, place::kInstructions);
  ASSERT_TRUE(desktop_.wait_for(kInstructionsWindow));
  EXPECT_TRUE(desktop_.find(kMainWindow)) << "Esc closed the main window";
}

TEST_F(Navigation, InstructionsOpenOverTheMainWindowAndCloseByTheirButtonOrEsc) {
  const Window main = open_main_window();
  click(main, place::kInstructions);
  auto instructions = desktop_.wait_for(kInstructionsWindow);
  ASSERT_TRUE(instructions);
  EXPECT_TRUE(desktop_.find(kMainWindow));
  click(*instructions, place::kCloseInstructions);
  EXPECT_TRUE(desktop_.wait_until_gone(kInstructionsWindow));

  click(main, place::kInstructions);
  instructions = desktop_.wait_for(kInstructionsWindow);
  ASSERT_TRUE(instructions);
  desktop_.focus(*instructions);
  desktop_.key("Escape");
  EXPECT_TRUE(desktop_.wait_until_gone(kInstructionsWindow)) << "Esc did not close the instructions window";
  EXPECT_TRUE(desktop_.find(kMainWindow));
  EXPECT_FALSE(desktop_.find(kStartWindow));
}

TEST_F(Navigation, XOnTheStartWindowEndsTheProgramWithoutAPrompt) {
  click(start_, place::kCloseStart);
  EXPECT_EQ(desktop_.wait_for_trainer_exit(), std::optional<int>(0));
}

TEST_F(Navigation, ExitConfirmedWithYesEndsTheProgram) {
  const Window main = open_main_window();
  click(main, place::kExit);
  const auto prompt = desktop_.wait_for_prompt();
  ASSERT_TRUE(prompt);
  EXPECT_EQ(prompt->name, kTrainerTitle);
  EXPECT_EQ(check_look(desktop_, *prompt, "prompt_exit"), "");
  desktop_.focus(*prompt);
  desktop_.key("Return");  // Yes is the default button
  EXPECT_EQ(desktop_.wait_for_trainer_exit(), std::optional<int>(0));
}

// The advert prompts: their captions and texts (the text is checked through
// the box's look), No opens nothing, Yes hands the address to the browser.
TEST_F(Navigation, AdvertPromptsOpenTheirPagesOnlyOnYes) {
  struct Advert {
    place::Point button;
    std::string caption;
    std::string look;
    std::string address;
  };
  // The pages in the build tree, where the trainer built here and this test
  // (built from the same tree) both find them.
  const std::vector<Advert> adverts{
      {place::kAuthorPage, "Tavisk：", "prompt_author", trainer::guide_page_address(trainer::kDownloadSection)},
      {place::kForumPage, "修改器论坛：", "prompt_forum", trainer::guide_page_address(trainer::kCommunitySection)},
  };
  for (const Advert& advert : adverts) {
    SCOPED_TRACE(advert.caption);
    click(start_, advert.button);
    auto prompt = desktop_.wait_for_prompt();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->name, advert.caption);
    EXPECT_EQ(check_look(desktop_, *prompt, advert.look), "");
    desktop_.focus(*prompt);
    desktop_.key("n");
    ASSERT_TRUE(wait_until([&] { return !desktop_.prompt_showing(); })) << "No did not close the prompt";

    click(start_, advert.button);
    prompt = desktop_.wait_for_prompt();
    ASSERT_TRUE(prompt);
    const std::size_t before = desktop_.browser_calls().size();
    desktop_.focus(*prompt);
    desktop_.key("Return");
    ASSERT_TRUE(wait_until([&] { return desktop_.browser_calls().size() > before; })) << "no browser was started";
    EXPECT_EQ(desktop_.browser_calls().back(), advert.address);
    EXPECT_TRUE(desktop_.find(kStartWindow));
  }
  // Exactly one browser start per Yes, none for No.
  EXPECT_EQ(desktop_.browser_calls().size(), adverts.size());
}

TEST_F(Navigation, MinimiseHidesToTheTrayAndALeftClickBringsTheWindowBack) {
  const Window main = open_main_window();
  click(main, place::kMinimise);
  EXPECT_TRUE(desktop_.wait_until_gone(kMainWindow));
  EXPECT_FALSE(desktop_.find(kStartWindow)) << "the start window came back with the main window hidden";
  const auto icon = desktop_.wait_for_tray_icon();
  ASSERT_TRUE(icon) << "the tray icon went with the window";
  desktop_.click(*icon, icon->width / 2, icon->height / 2);
  const auto back = desktop_.wait_for(kMainWindow);
  ASSERT_TRUE(back) << "a left click on the tray icon did not bring the window back";
  EXPECT_EQ(back->x, main.x);
  EXPECT_EQ(back->y, main.y);
}

// No leaves everything as it was: the windows, and the timers, which still
// follow the game afterwards.
TEST_F(NavigationWithGame, ExitAnsweredNoLeavesEverythingAsItWas) {
  const Window main = open_main_window();
  ASSERT_TRUE(wait_until([&] { return status_line_is(main, kGreenText, kRedText); }))
      << "the status line did not turn green with the game running";
  click(main, place::kExit);
  const auto prompt = desktop_.wait_for_prompt();
  ASSERT_TRUE(prompt);
  EXPECT_EQ(prompt->name, kTrainerTitle);
  desktop_.focus(*prompt);
  desktop_.key("n");
  ASSERT_TRUE(wait_until([&] { return !desktop_.prompt_showing(); }));
  EXPECT_TRUE(desktop_.trainer_running());
  EXPECT_TRUE(desktop_.find(kMainWindow));
  EXPECT_FALSE(desktop_.find(kStartWindow));
  EXPECT_TRUE(desktop_.wait_for_tray_icon());

  game_->quit();
  EXPECT_TRUE(wait_until([&] { return status_line_is(main, kRedText, kGreenText); }))
      << "the status timer stopped after the prompt";
}

TEST_F(NavigationWithGame, TheStatusLineFollowsTheGameStartingAndStopping) {
  const Window main = open_main_window();
  EXPECT_TRUE(wait_until([&] { return status_line_is(main, kGreenText, kRedText); }));
  game_->quit();
  EXPECT_TRUE(wait_until([&] { return status_line_is(main, kRedText, kGreenText); }));
  wait_until([] { return game::running_games().empty(); }, std::chrono::minutes(3));
  game_ = std::make_unique<game::StandInGame>();
  EXPECT_TRUE(wait_until([&] { return status_line_is(main, kGreenText, kRedText); }));
}

}  // namespace
}  // namespace desktop
