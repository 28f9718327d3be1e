// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer under a real window manager (openbox), with and without a tray:
// the window manager's close requests (Alt+F4) on each window, 最小化 where no
// tray could bring the window back, and a tray that goes away while the main
// window is hidden in it. The trainer must never go on with neither a window
// on screen nor an icon in a tray.
#include <X11/keysym.h>

#include <string>

#include "tests/desktop_e2e/trainer_on_desktop.h"
#include "tests/support/x_client.h"
#include "tests/support/x_session.h"

namespace desktop {
namespace {

constexpr const char* kTrainerTitle = "Veldaran3多功能修改器";

class UnderWindowManager : public TrainerOnDesktop {
 protected:
  bool wants_window_manager() const override { return true; }

  // Alt+F4 as a player presses it: openbox turns it into the close request
  // (WM_DELETE_WINDOW) for the focused window.
  void close_by_window_manager(const Window& window) {
    desktop_.focus(window);
    desktop_.key("alt+F4");
  }

  // The window's state as the window manager keeps it (ICCCM WM_STATE).
  std::string window_state(const Window& window) {
    return testx::output_of({"xprop", "-id", std::to_string(window.id), "WM_STATE"}, desktop_.display());
  }

  // Back on screen as a normal window, in front: mapped, neither iconic nor
  // hidden to the window manager, and the active window.
  void expect_normal_and_active(const Window& window) {
    EXPECT_TRUE(desktop_.wait_for(kMainWindow)) << "the window is not on screen";
    EXPECT_TRUE(wait_until([&] { return window_state(window).find("Normal") != std::string::npos; }))
        << "the window came back as: " << window_state(window);
    EXPECT_EQ(testx::output_of({"xprop", "-id", std::to_string(window.id), "_NET_WM_STATE"}, desktop_.display())
                  .find("_NET_WM_STATE_HIDDEN"),
              std::string::npos);
    EXPECT_TRUE(wait_until([&] {
      return testx::output_of({"xdotool", "getactivewindow"}, desktop_.display()) == std::to_string(window.id) + "\n";
    })) << "the window is not the active one";
  }

  void click_tray_icon() {
    const auto icon = desktop_.wait_for_tray_icon();
    ASSERT_TRUE(icon) << "no tray icon";
    desktop_.click(*icon, icon->width / 2, icon->height / 2);
  }

  void minimise_to_taskbar(const Window& main) {
    click(main, place::kMinimise);
    ASSERT_TRUE(wait_until([&] { return window_state(main).find("Iconic") != std::string::npos; }))
        << "the window was not minimised; its state: " << window_state(main);
  }
};

class UnderWindowManagerWithoutTray : public UnderWindowManager {
 protected:
  bool wants_tray() const override { return false; }
};

TEST_F(UnderWindowManager, ClosingTheMainWindowAsksFirstAndNoLeavesEverything) {
  const Window main = open_main_window();
  ASSERT_TRUE(desktop_.wait_for_tray_icon());
  close_by_window_manager(main);
  const auto prompt = desktop_.wait_for_prompt();
  ASSERT_TRUE(prompt) << "the close request asked nothing";
  EXPECT_EQ(prompt->name, kTrainerTitle);
  desktop_.focus(*prompt);
  desktop_.key("n");
  ASSERT_TRUE(wait_until([&] { return !desktop_.prompt_showing(); })) << "No did not close the prompt";
  EXPECT_TRUE(desktop_.trainer_running());
  EXPECT_TRUE(desktop_.find(kMainWindow)) << "No closed the main window";
  EXPECT_TRUE(desktop_.wait_for_tray_icon()) << "No took the tray icon away";
  // The window still works: its instructions open.
  click(main, place::kInstructions);
  EXPECT_TRUE(desktop_.wait_for(kInstructionsWindow));
}

TEST_F(UnderWindowManager, ClosingTheMainWindowAnsweredYesEndsTheProgram) {
  const Window main = open_main_window();
  close_by_window_manager(main);
  const auto prompt = desktop_.wait_for_prompt();
  ASSERT_TRUE(prompt);
  desktop_.focus(*prompt);
  desktop_.key("Return");  // Yes is the default button
  EXPECT_EQ(desktop_.wait_for_trainer_exit(), std::optional<int>(0));
}

// The about and instructions windows close at once and leave their owner on
// screen.
TEST_F(UnderWindowManager, ClosingTheAboutOrInstructionsWindowLeavesItsOwner) {
  click(start_, place::kAboutTrainer);
  const auto about = desktop_.wait_for(kAboutWindow);
  ASSERT_TRUE(about);
  // Taskbars name the small windows after the trainer, as its own windows.
  EXPECT_EQ(about->name, start_.name);
  close_by_window_manager(*about);
  EXPECT_TRUE(desktop_.wait_until_gone(kAboutWindow));
  EXPECT_FALSE(desktop_.prompt_showing());
  EXPECT_TRUE(desktop_.find(kStartWindow));

  const Window main = open_main_window();
  click(main, place::kInstructions);
  const auto instructions = desktop_.wait_for(kInstructionsWindow);
  ASSERT_TRUE(instructions);
  EXPECT_EQ(instructions->name, main.name);
  EXPECT_EQ(instructions->name, "Veldaran3全功能修改器");
  close_by_window_manager(*instructions);
  EXPECT_TRUE(desktop_.wait_until_gone(kInstructionsWindow));
  EXPECT_TRUE(desktop_.find(kMainWindow));
  EXPECT_TRUE(desktop_.trainer_running());
}

// The start window's close request ends the program, as its X button does.
TEST_F(UnderWindowManager, ClosingTheStartWindowEndsTheProgram) {
  close_by_window_manager(start_);
  EXPECT_EQ(desktop_.wait_for_trainer_exit(), std::optional<int>(0));
}

TEST_F(UnderWindowManagerWithoutTray, MinimiseGoesToTheTaskbarAndTheWindowComesBackFromIt) {
  const Window main = open_main_window();
  click(main, place::kMinimise);
  ASSERT_TRUE(wait_until([&] { return window_state(main).find("Iconic") != std::string::npos; }))
      << "the window was not minimised; its state: " << window_state(main);
  EXPECT_TRUE(desktop_.trainer_running());
  // Brought back the way a taskbar does it.
  desktop_.xdotool({"windowactivate", std::to_string(main.id)});
  EXPECT_TRUE(desktop_.wait_for(kMainWindow)) << "the minimised window did not come back";
  EXPECT_NE(window_state(main).find("Normal"), std::string::npos);
}

// A tray that comes after the window was minimised to the taskbar: the tray
// icon brings the window back as a normal window, whether the window was
// restored from the taskbar and then hidden to the tray, or is still
// minimised in the taskbar; and again at every later 最小化 and click.
TEST_F(UnderWindowManagerWithoutTray, TheTrayThatCameLaterBringsTheWindowBackNormal) {
  const Window main = open_main_window();
  ASSERT_NO_FATAL_FAILURE(minimise_to_taskbar(main));
  desktop_.xdotool({"windowactivate", std::to_string(main.id)});  // as a taskbar restores it
  ASSERT_TRUE(wait_until([&] { return window_state(main).find("Normal") != std::string::npos; }));
  std::string error;
  ASSERT_TRUE(desktop_.start_tray(error)) << error;
  ASSERT_TRUE(desktop_.wait_for_tray_icon()) << "the icon did not come with the tray";
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("hidden to the tray, round " + std::to_string(round));
    click(main, place::kMinimise);
    ASSERT_TRUE(desktop_.wait_until_gone(kMainWindow)) << "with a tray, 最小化 hides the window";
    ASSERT_NO_FATAL_FAILURE(click_tray_icon());
    expect_normal_and_active(main);
  }
}

TEST_F(UnderWindowManagerWithoutTray, TheTrayThatCameLaterBringsBackAWindowMinimisedToTheTaskbar) {
  const Window main = open_main_window();
  ASSERT_NO_FATAL_FAILURE(minimise_to_taskbar(main));
  std::string error;
  ASSERT_TRUE(desktop_.start_tray(error)) << error;
  ASSERT_NO_FATAL_FAILURE(click_tray_icon());
  expect_normal_and_active(main);
}

// Another program destroys the main window (as `xdotool windowclose` does,
// without asking it to close): the trainer ends as after 退出, its hot keys
// free for another program.
TEST_F(UnderWindowManager, AMainWindowDestroyedByAnotherProgramEndsTheTrainer) {
  const Window main = open_main_window();
  ASSERT_TRUE(desktop_.wait_for_tray_icon());
  testx::OtherClient other(desktop_.display());
  ASSERT_TRUE(other.connected());
  // The trainer holds its keys while its window is the active one.
  ASSERT_TRUE(wait_until([&] { return other.active_window() == main.id; }));
  ASSERT_FALSE(other.grab(XK_F1, 0)) << "the trainer does not hold F1 to begin with";
  ASSERT_EQ(desktop_.xdotool({"windowclose", std::to_string(main.id)}), 0);
  EXPECT_EQ(desktop_.wait_for_trainer_exit(), std::optional<int>(0)) << "the trainer went on without its window";
  EXPECT_TRUE(other.grab(XK_F1, 0)) << "F1 was not given back";
}

// A second start beside the running trainer: the running one's window comes
// back from the tray, in front, and the second start ends at once, with 0.
TEST_F(UnderWindowManager, ASecondStartBringsTheRunningTrainerToTheFront) {
  const Window main = open_main_window();
  ASSERT_TRUE(desktop_.wait_for_tray_icon());
  click(main, place::kMinimise);
  ASSERT_TRUE(desktop_.wait_until_gone(kMainWindow));
  std::string said;
  EXPECT_EQ(desktop_.run_another_trainer(&said), std::optional<int>(0)) << said;
  EXPECT_NE(said.find("already runs"), std::string::npos) << said;
  expect_normal_and_active(main);
  EXPECT_TRUE(desktop_.trainer_running());
  // The running trainer kept its own start window hidden: one window of it on screen.
  EXPECT_FALSE(desktop_.find(kStartWindow));
}

// Minimised to the taskbar with no tray, the window comes back from there.
TEST_F(UnderWindowManagerWithoutTray, ASecondStartBringsBackAWindowMinimisedToTheTaskbar) {
  const Window main = open_main_window();
  ASSERT_NO_FATAL_FAILURE(minimise_to_taskbar(main));
  EXPECT_EQ(desktop_.run_another_trainer(), std::optional<int>(0));
  expect_normal_and_active(main);
}

TEST_F(UnderWindowManager, MinimiseWithATrayHidesToItAndTheWindowComesBackWhenTheTrayGoes) {
  const Window main = open_main_window();
  ASSERT_TRUE(desktop_.wait_for_tray_icon());
  click(main, place::kMinimise);
  ASSERT_TRUE(desktop_.wait_until_gone(kMainWindow)) << "with a tray, 最小化 hides the window";
  EXPECT_EQ(window_state(main).find("Iconic"), std::string::npos) << "hidden to the tray, not minimised";
  desktop_.stop_tray();
  EXPECT_TRUE(desktop_.wait_for(kMainWindow)) << "the tray went away and the window stayed hidden";
  EXPECT_TRUE(desktop_.trainer_running());
}

// Without a window manager (a bare X session with a tray panel) the same holds.
using WithoutWindowManager = TrainerOnDesktop;

TEST_F(WithoutWindowManager, TheHiddenMainWindowComesBackWhenTheTrayGoes) {
  const Window main = open_main_window();
  ASSERT_TRUE(desktop_.wait_for_tray_icon());
  click(main, place::kMinimise);
  ASSERT_TRUE(desktop_.wait_until_gone(kMainWindow));
  desktop_.stop_tray();
  const auto back = desktop_.wait_for(kMainWindow);
  ASSERT_TRUE(back) << "the tray went away and the window stayed hidden";
  EXPECT_EQ(back->x, main.x);
  EXPECT_EQ(back->y, main.y);
}

}  // namespace
}  // namespace desktop
