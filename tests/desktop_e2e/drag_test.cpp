// SPDX-License-Identifier: GPL-3.0-or-later
// Every window moves when dragged by its background, and stays put when the
// press starts on one of its buttons.
#include <string>
#include <optional>

#include "tests/desktop_e2e/trainer_on_desktop.h"

namespace desktop {
namespace {

// The press on a button tries one move, the press on the background another:
// had the first moved the window, it could never end at the place the second
// alone gives.
constexpr place::Point kButtonMove{23, 17};
constexpr place::Point kBackgroundMove{41, -27};

class Dragging : public TrainerOnDesktop {
 protected:
  void expect_drags(const Window& window, place::Point background, place::Point button, const std::string& what) {
    SCOPED_TRACE(what);
    desktop_.drag(window, button.x, button.y, kButtonMove.x, kButtonMove.y);
    desktop_.drag(window, background.x, background.y, kBackgroundMove.x, kBackgroundMove.y);
    std::optional<Window> now;
    const bool moved = wait_until([&] {
      now = desktop_.geometry_of(window.id);
      return now && now->x == window.x + kBackgroundMove.x && now->y == window.y + kBackgroundMove.y;
    });
    ASSERT_TRUE(now);
    EXPECT_TRUE(moved) << "from " << window.x << "," << window.y << " the window went to " << now->x << ","
                       << now->y << "; a drag by the background moves it by " << kBackgroundMove.x << ","
                       << kBackgroundMove.y << ", a press on a button not at all";
  }
};

TEST_F(Dragging, StartWindow) {
  // The close button "X" is a push button: a press there and a drag off it
  // neither moves the window nor, released elsewhere, closes it.
  expect_drags(start_, place::kStartBackground, place::kCloseStart, "start window");
  EXPECT_TRUE(desktop_.trainer_running());
}

TEST_F(Dragging, StartWindowByAPictureButton) {
  expect_drags(start_, place::kStartBackground, place::kEnterTrainer, "start window, picture button");
  EXPECT_FALSE(desktop_.find(kMainWindow)) << "a drag off the picture button counted as a click";
}

TEST_F(Dragging, AboutWindow) {
  click(start_, place::kAboutTrainer);
  const auto about = desktop_.wait_for(kAboutWindow);
  ASSERT_TRUE(about);
  expect_drags(*about, place::kAboutBackground, place::kCloseAbout, "about window");
  EXPECT_TRUE(desktop_.find(kAboutWindow)) << "a drag off its button closed the about window";
}

TEST_F(Dragging, MainWindow) {
  const Window main = open_main_window();
  expect_drags(main, place::kMainBackground, place::kInstructions, "main window");
  EXPECT_FALSE(desktop_.find(kInstructionsWindow)) << "a drag off the button counted as a click";
}

TEST_F(Dragging, InstructionsWindow) {
  const Window main = open_main_window();
  click(main, place::kInstructions);
  const auto instructions = desktop_.wait_for(kInstructionsWindow);
  ASSERT_TRUE(instructions);
  expect_drags(*instructions, place::kInstructionsBackground, place::kCloseInstructions, "instructions window");
  EXPECT_TRUE(desktop_.find(kInstructionsWindow));
}

}  // namespace
}  // namespace desktop
