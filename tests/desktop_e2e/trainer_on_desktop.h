// SPDX-License-Identifier: GPL-3.0-or-later
// A test fixture: a private X server with a tray host, the real trainer on it
// showing its start window, and the places of the buttons a player clicks.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "game/client/stand_in_game.h"
#include "tests/desktop_e2e/desktop.h"
#include "tests/desktop_e2e/looks.h"

namespace desktop {

// Button centres and background spots, in window coordinates.
namespace place {
struct Point {
  int x;
  int y;
};
// Start window.
inline constexpr Point kEnterTrainer{502, 311};
inline constexpr Point kAboutTrainer{502, 338};
inline constexpr Point kAuthorPage{502, 365};
inline constexpr Point kForumPage{502, 392};
inline constexpr Point kCloseStart{624, 13};
inline constexpr Point kStartBackground{60, 60};
// Main window.
inline constexpr Point kMemberTab{83, 304};
inline constexpr Point kExtrasTab{218, 304};
inline constexpr Point kInstructions{223, 342};
inline constexpr Point kMinimise{311, 342};
inline constexpr Point kExit{386, 342};
inline constexpr Point kMainBackground{8, 388};
inline constexpr Point kReadMember{92, 247};
inline constexpr Point kWriteMember{214, 247};
inline constexpr Point kFillMax{332, 247};
inline constexpr Point kLockBox{178, 215};
inline constexpr Point kWorldMapSwitch{44, 127};
// The status line and the maze switch's state label on the extras page.
inline constexpr int kStatusLine[4] = {15, 330, 146, 24};
inline constexpr int kMazeState[4] = {299, 114, 80, 24};
// Instructions window.
inline constexpr Point kCloseInstructions{579, 20};
inline constexpr Point kInstructionsBackground{300, 50};
// About window.
inline constexpr Point kCloseAbout{180, 196};
inline constexpr Point kAboutBackground{40, 30};
}  // namespace place

// Text colours as they appear on screen.
struct Colour {
  int r, g, b;
};
inline constexpr Colour kGreenText{0, 128, 0};
inline constexpr Colour kRedText{255, 0, 0};
inline constexpr Colour kBlueText{0, 0, 255};

class TrainerOnDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!desktop_.start(error, wants_tray(), wants_window_manager())) FAIL() << error;
    if (wants_game()) {
      // Another test's game may still be ending (or, on a shared machine,
      // running beside us): give it time before refusing.
      wait_until([] { return game::running_games().empty(); }, std::chrono::minutes(3));
      try {
        game_ = std::make_unique<game::StandInGame>();
      } catch (const std::exception& e) {
        FAIL() << e.what();
      }
    }
    ASSERT_TRUE(desktop_.start_trainer()) << "cannot start " << trainer_binary();
    const auto start = desktop_.wait_for(kStartWindow);
    ASSERT_TRUE(start) << "the start window did not appear; the trainer wrote:\n" << desktop_.trainer_output();
    start_ = *start;
  }

  void TearDown() override {
    if (HasFailure()) std::fprintf(stderr, "The trainer wrote:\n%s\n", desktop_.trainer_output().c_str());
  }

  // Tests that need the stand-in game, a window manager or no tray say so.
  virtual bool wants_game() const { return false; }
  virtual bool wants_window_manager() const { return false; }
  virtual bool wants_tray() const { return true; }

  void click(const Window& window, place::Point p) { desktop_.click(window, p.x, p.y); }

  // "进入修改": the main window opens and the start window hides.
  Window open_main_window() {
    click(start_, place::kEnterTrainer);
    const auto main = desktop_.wait_for(kMainWindow);
    EXPECT_TRUE(main) << "the main window did not open";
    return main.value_or(Window{});
  }

  long status_pixels(const Window& main, Colour c) {
    const int* r = place::kStatusLine;
    return pixels_like(desktop_, main, r[0], r[1], r[2], r[3], c.r, c.g, c.b);
  }
  long maze_state_pixels(const Window& main, Colour c) {
    const int* r = place::kMazeState;
    return pixels_like(desktop_, main, r[0], r[1], r[2], r[3], c.r, c.g, c.b);
  }
  // The status line shows its caption in one colour only: text of that
  // colour is drawn and none of the other.
  bool status_line_is(const Window& main, Colour shown, Colour other) {
    return status_pixels(main, shown) > 20 && status_pixels(main, other) == 0;
  }

  Desktop desktop_;
  std::unique_ptr<game::StandInGame> game_;
  Window start_;
};

class TrainerWithGame : public TrainerOnDesktop {
 protected:
  bool wants_game() const override { return true; }
};

}  // namespace desktop
