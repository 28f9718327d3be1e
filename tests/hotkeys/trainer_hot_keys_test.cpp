// SPDX-License-Identifier: GPL-3.0-or-later
// The whole trainer on a private X server, as a player meets its hot keys:
// keys another program holds are shown taken in the extras page's legend and
// named in one message, until the trainer can have them; with a window
// manager the keys act while the game's window or the trainer's own is
// active, and are left to another program's window, whether or not that
// window names its process. Values are checked from the game's side.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/client/stand_in_game.h"
#include "tests/desktop_e2e/desktop.h"
#include "tests/desktop_e2e/looks.h"
#include "tests/desktop_e2e/trainer_on_desktop.h"
#include "tests/support/game_and_another_program.h"
#include "tests/support/x_client.h"

namespace desktop {
namespace {

// Legend lines on the main window while the extras page shows: x, y, width, height.
struct Line {
  const char* key;
  int x, y, width, height;
};
constexpr Line kF1Line{"F1", 227, 114, 56, 24};
constexpr Line kF2Line{"F2", 255, 188, 134, 24};
constexpr Line kWLine{"W", 34, 192, 86, 24};
constexpr Line kDLine{"D", 132, 219, 86, 24};
constexpr Colour kLegendRed{128, 0, 0};
constexpr Colour kTakenBlack{0, 0, 0};

class TrainerHotKeys : public ::testing::Test {
 protected:
  void start_desktop(bool window_manager) {
    for (const char* tool : {"Xvfb", "xdotool", "import", "openbox"}) {
      ASSERT_TRUE(testx::have_program(tool)) << tool << " is not installed (tools/setup.sh installs it)";
    }
    std::string error;
    ASSERT_TRUE(desktop_.start(error, /*tray=*/false, window_manager)) << error;
    setenv("DISPLAY", desktop_.display().c_str(), 1);
    probe_ = std::make_unique<testx::OtherClient>(desktop_.display());
    ASSERT_TRUE(probe_->connected());
    if (window_manager) {
      ASSERT_TRUE(wait_until([&] { return probe_->window_manager_running(); })) << "openbox did not start";
    }
  }

  void start_trainer() {
    ASSERT_TRUE(desktop_.start_trainer());
    const auto start = desktop_.wait_for(kStartWindow);
    ASSERT_TRUE(start) << "no start window; the trainer wrote:\n" << desktop_.trainer_output();
    desktop_.click(*start, place::kEnterTrainer.x, place::kEnterTrainer.y);
    const auto main = desktop_.wait_for(kMainWindow);
    ASSERT_TRUE(main) << "no main window";
    main_ = *main;
  }

  long line_pixels(const Line& line, Colour c) {
    return pixels_like(desktop_, main_, line.x, line.y, line.width, line.height, c.r, c.g, c.b);
  }
  // The page's picture has greys of its own behind the lines, but nothing
  // near black: a taken line has black and no red left.
  bool line_taken(const Line& line) {
    return line_pixels(line, kLegendRed) == 0 && line_pixels(line, kTakenBlack) > 20;
  }
  bool line_red(const Line& line) { return line_pixels(line, kLegendRed) > 20; }

  void TearDown() override {
    if (HasFailure()) std::fprintf(stderr, "The trainer wrote:\n%s\n", desktop_.trainer_output().c_str());
  }

  Desktop desktop_;
  std::unique_ptr<testx::OtherClient> probe_;
  Window main_;
};

TEST_F(TrainerHotKeys, KeysAnotherProgramHoldsAreShownTakenAndNamedOnce) {
  start_desktop(false);
  if (HasFatalFailure()) return;
  testx::OtherClient holder(desktop_.display());
  ASSERT_TRUE(holder.connected());
  ASSERT_TRUE(holder.grab(XK_F1, 0));
  ASSERT_TRUE(holder.grab(XK_w, 0));
  start_trainer();
  if (HasFatalFailure()) return;
  desktop_.click(main_, place::kExtrasTab.x, place::kExtrasTab.y);
  EXPECT_TRUE(wait_until([&] { return line_taken(kF1Line) && line_taken(kWLine); }))
      << "the legend does not show F1 and W taken";
  EXPECT_TRUE(line_red(kF2Line));
  EXPECT_TRUE(line_red(kDLine));
  std::filesystem::create_directories(SCREENSHOT_FOLDER);
  desktop_.screenshot(main_, std::string(SCREENSHOT_FOLDER) + "/taken-keys.png");

  const std::string output = desktop_.trainer_output();
  EXPECT_NE(output.find("hot keys F1, W: another program holds the key, so they do nothing until the trainer can "
                        "take them"),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("0x70"), std::string::npos) << "a key named by its code";
  EXPECT_EQ(output.find("hot key"), output.rfind("hot key")) << "more than one message";
}

class TrainerWithGameWindow : public TrainerHotKeys {
 protected:
  void SetUp() override {
    start_desktop(true);
    if (HasFatalFailure()) return;
    const std::string not_started = test_support::start_game_and_another_program(game_, other_);
    ASSERT_TRUE(not_started.empty()) << not_started;
    before_trainer();
    if (HasFatalFailure()) return;
    start_trainer();
    if (HasFatalFailure()) return;
    // Both windows small, in the screen's right edge, clear of the trainer's
    // main window, whose legend is looked at.
    int top = 10;
    for (game::StandInGame* program : {game_.get(), other_.get()}) {
      const std::string window = program->command("window");
      ASSERT_EQ(desktop_.xdotool({"windowsize", "--sync", window, "100", "60"}), 0);
      ASSERT_EQ(desktop_.xdotool({"windowmove", "--sync", window, "910", std::to_string(top)}), 0);
      top += 100;
    }
  }

  virtual void before_trainer() {}

  void activate(const std::string& window) {
    ASSERT_EQ(desktop_.xdotool({"windowactivate", "--sync", window}), 0) << window;
  }
  // Waits until the trainer has given the keys back: another client can then
  // take F2 (and gives it back at once, before anything else happens).
  bool keys_given_back() {
    return wait_until([&] {
      if (!probe_->grab(XK_F2, 0)) return false;
      probe_->ungrab(XK_F2, 0);
      return true;
    });
  }
  std::size_t keys_in(game::StandInGame& program) {
    std::istringstream answer(program.command("keys"));
    std::size_t count = 0;
    answer >> count;
    return count;
  }
  std::int32_t value(const char* name) { return game_->get(name); }

  std::unique_ptr<game::StandInGame> game_;
  std::unique_ptr<game::StandInGame> other_;
};

TEST_F(TrainerWithGameWindow, TheKeysActForTheGameAndTheTrainerAndAreLeftToOthers) {
  const std::string game_window = game_->command("window");
  const std::string other_window = other_->command("window");
  // The game's window active: every key acts and none reaches the window.
  activate(game_window);
  game_->set("battle", 0);
  desktop_.key("F2");
  ASSERT_TRUE(wait_until([&] { return value("battle") == 1; })) << "F2 did not end the battle";
  struct Move {
    const char* key;
    const char* field;
    std::int32_t before, after;
  };
  const Move moves[] = {{"w", "pos1_y", 1000, 800}, {"s", "pos1_y", 1000, 1200},
                        {"a", "pos1_x", 1000, 750}, {"d", "pos1_x", 1000, 1250}};
  for (const Move& m : moves) {
    game_->set(m.field, m.before);
    desktop_.key(m.key);
    EXPECT_TRUE(wait_until([&] { return value(m.field) == m.after; })) << m.key;
  }
  game_->set("battle", 0);
  desktop_.key("F1");  // the maze switch on: it sets the flag again and again
  ASSERT_TRUE(wait_until([&] { return value("battle") == 1; })) << "F1 did not switch the maze encounters off";
  desktop_.key("F1");  // and off
  EXPECT_EQ(keys_in(*game_), 0u) << "the game's window got hot keys";

  // Another program's window active: the keys reach it, the game keeps its values.
  activate(other_window);
  ASSERT_TRUE(keys_given_back()) << "the trainer kept the keys";
  game_->set("battle", 0);
  game_->set("pos1_x", 1000);
  game_->set("pos1_y", 1000);
  const auto before = game_->report();
  for (const char* key : {"F2", "w", "a", "s", "d", "F1"}) desktop_.key(key);
  ASSERT_TRUE(wait_until([&] { return keys_in(*other_) == 6; })) << "the other program did not get the keys";
  EXPECT_EQ(game_->report(), before);

  // Back to the game: the keys act again at once.
  activate(game_window);
  desktop_.key("d");
  EXPECT_TRUE(wait_until([&] { return value("pos1_x") == 1250; })) << "D did not act after switching back";
  EXPECT_EQ(keys_in(*game_), 0u);

  // The trainer's own window active: the keys act.
  activate(std::to_string(main_.id));
  desktop_.key("a");
  EXPECT_TRUE(wait_until([&] { return value("pos1_x") == 1000; })) << "A did not act over the trainer's window";
  EXPECT_EQ(keys_in(*other_), 6u);
}

// A key another program takes while the trainer has let it go is greyed and
// named once, and comes back (red again, named again) once it can be had.
TEST_F(TrainerWithGameWindow, AKeyTakenWhileLetGoIsShownUntilItIsHadAgain) {
  const std::string game_window = game_->command("window");
  const std::string other_window = other_->command("window");
  desktop_.click(main_, place::kExtrasTab.x, place::kExtrasTab.y);
  ASSERT_TRUE(wait_until([&] { return line_red(kF1Line); }));
  activate(other_window);
  ASSERT_TRUE(keys_given_back()) << "the trainer kept the keys";
  auto holder = std::make_unique<testx::OtherClient>(desktop_.display());
  ASSERT_TRUE(holder->connected());
  ASSERT_TRUE(holder->grab(XK_F1, 0));
  activate(game_window);
  EXPECT_TRUE(wait_until([&] { return line_taken(kF1Line); })) << "F1 is not shown taken";
  EXPECT_TRUE(line_red(kF2Line));
  EXPECT_TRUE(wait_until([&] {
    return desktop_.trainer_output().find("hot key F1: another program took the key") != std::string::npos;
  }));
  game_->set("battle", 0);
  desktop_.key("F2");
  EXPECT_TRUE(wait_until([&] { return value("battle") == 1; })) << "the other keys stopped working";

  holder->ungrab(XK_F1, 0);
  activate(other_window);
  ASSERT_TRUE(keys_given_back());
  activate(game_window);
  EXPECT_TRUE(wait_until([&] { return line_red(kF1Line); })) << "F1 is still shown taken";
  EXPECT_TRUE(wait_until([&] {
    return desktop_.trainer_output().find("hot key F1: the trainer has the key again") != std::string::npos;
  }));
  game_->set("battle", 0);
  desktop_.key("F1");
  EXPECT_TRUE(wait_until([&] { return value("battle") == 1; })) << "F1 did not act once had again";
  desktop_.key("F1");
}

// A plain X program's window names no process; the X server says whose it
// is, and the keys reach it as they reach any other program's.
TEST_F(TrainerWithGameWindow, TheKeysReachAnotherProgramsWindowThatNamesNoProcess) {
  other_->command("window pid off");
  activate(other_->command("window"));
  ASSERT_TRUE(keys_given_back()) << "the trainer kept the keys";
  game_->set("battle", 0);
  game_->set("pos1_x", 1000);
  const auto before = game_->report();
  for (const char* key : {"F2", "d", "F1"}) desktop_.key(key);
  ASSERT_TRUE(wait_until([&] { return keys_in(*other_) == 3; })) << "the window did not get the keys";
  EXPECT_EQ(game_->report(), before);
  activate(game_->command("window"));
  desktop_.key("d");
  EXPECT_TRUE(wait_until([&] { return value("pos1_x") == 1250; })) << "D did not act back in the game";
}

// A key another program held when the trainer started is the trainer's at
// the next switch to the game once that program has let it go: it acts, and
// its line shows its own text again.
class TrainerStartedWhileF1IsHeld : public TrainerWithGameWindow {
 protected:
  void before_trainer() override {
    holder_ = std::make_unique<testx::OtherClient>(desktop_.display());
    ASSERT_TRUE(holder_->connected());
    ASSERT_TRUE(holder_->grab(XK_F1, 0));
  }
  std::unique_ptr<testx::OtherClient> holder_;
};

TEST_F(TrainerStartedWhileF1IsHeld, F1IsHadAtTheNextSwitchToTheGameOnceLetGo) {
  const std::string game_window = game_->command("window");
  desktop_.click(main_, place::kExtrasTab.x, place::kExtrasTab.y);
  ASSERT_TRUE(wait_until([&] { return line_taken(kF1Line); })) << "F1 is not shown taken";
  activate(game_window);
  EXPECT_TRUE(line_taken(kF1Line)) << "a switch while F1 is held won it";

  holder_.reset();  // lets F1 go
  activate(other_->command("window"));
  ASSERT_TRUE(keys_given_back());
  activate(game_window);
  EXPECT_TRUE(wait_until([&] { return line_red(kF1Line); })) << "F1 is still shown taken";
  EXPECT_EQ(check_part_look(desktop_, main_, "main_extras", {kF1Line.x, kF1Line.y, kF1Line.width, kF1Line.height}),
            "")
      << "F1's line does not show its own text";
  EXPECT_TRUE(wait_until([&] {
    return desktop_.trainer_output().find("hot key F1: the trainer has the key again") != std::string::npos;
  }));
  game_->set("battle", 0);
  desktop_.key("F1");
  EXPECT_TRUE(wait_until([&] { return value("battle") == 1; })) << "F1 did not switch the maze encounters off";
  desktop_.key("F1");
}

}  // namespace
}  // namespace desktop
