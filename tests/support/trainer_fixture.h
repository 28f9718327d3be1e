// SPDX-License-Identifier: GPL-3.0-or-later
// The whole trainer in the test process, offscreen: the program's own header
// and windows on the runtime, driven through the real widgets (mouse clicks,
// typed keys, the clipboard), with a stand-in game to edit.
//
// Every check of an outcome is made from the game's side (its values, its
// report) or through the runtime's property access, and every wait is a wait
// for a condition with a deadline.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/client/stand_in_game.h"
#include "runtime/values/value.h"
#include "ui/ids/ids.h"

class QTimer;
class QWidget;

namespace trainer_test {

using Report = std::map<std::string, std::string>;

// How long a wait for something the trainer does on its 100 ms timers may
// take before the test fails. Generous: the machine may be busy.
inline constexpr std::chrono::milliseconds kPatience{5000};

class TrainerFixture : public ::testing::Test {
 protected:
  // Starts the trainer: the runtime with the program's header, the start
  // window, and a click on "进入修改" that opens the main window. No game runs.
  void SetUp() override;
  // Quits the game if one runs and forgets the trainer's windows.
  void TearDown() override;

  // Starts a stand-in game and waits until the status line says the trainer
  // found it and can edit it.
  void start_game();
  // Quits the game and waits until the status line says so.
  void quit_game();
  game::StandInGame& game() { return *game_; }

  // The control's widget in the window (the main window by default), found
  // through the runtime's loaded window and its unit of that id.
  QWidget* widget(std::uint32_t control, std::uint32_t window = ui::ids::kMainWindow) const;

  // A left click in the middle of the control, as the mouse would make it.
  void click(std::uint32_t control, std::uint32_t window = ui::ids::kMainWindow);
  // Replaces an edit box's text by typing: a click into the box (which takes
  // the focus, so the next click elsewhere takes it away again, as for a
  // player), select all, then the characters.
  void type_into(std::uint32_t box, std::string_view utf8);
  // Replaces an edit box's text by pasting: a click into the box, select all,
  // then Ctrl+V with the text on the clipboard.
  void paste_into(std::uint32_t box, std::string_view utf8);
  // Presses an editing key (Backspace, Delete, ...; a Qt::Key) in an edit
  // box that has the focus, as the keyboard sends it.
  void press_key(std::uint32_t box, int key);
  // Chooses an item of a drop-down list with the keyboard (index 0 is first).
  void choose_item(std::uint32_t combo_box, int index);

  // Shows the page with a click on its tab: the members or the extras page
  // of the page selector, and one member of the member selector.
  void show_member_page(int page);
  void show_extras_page();

  // Property access as the handlers use it (main window controls).
  rt::Value property(std::uint32_t control, int index) const;
  std::string text(std::uint32_t control, int index = 8) const;
  std::int32_t number(std::uint32_t control, int index) const;
  bool disabled(std::uint32_t control) const;

  // The status line's caption and colour (标签1).
  std::string status_caption() const;
  std::int32_t status_colour() const;

  // Processes events until the condition holds or the deadline passes;
  // true when it holds.
  static bool wait_for(const std::function<bool()>& condition, std::chrono::milliseconds limit = kPatience);
  // Polls one of the game's values (a get name such as "money" or "1 stamina")
  // until it equals `expected`.
  bool wait_for_game_value(std::string_view name, std::int32_t expected,
                           std::chrono::milliseconds limit = kPatience);
  // Lets the trainer's timers run for a while: `ticks` times 100 ms of event
  // processing. For checks that something does NOT happen, never as a wait
  // for something that should.
  static void let_timers_run(int ticks);

  // The clips the handlers asked for (wave players) since the last clear.
  std::size_t clips_played() const { return clips_->size(); }
  void clear_clips() { clips_->clear(); }

  // The texts (UTF-8) of the prompts the trainer opened since the test began.
  // Each is answered as soon as it shows, as Esc would answer it, so a prompt
  // opened from a timer never holds the test up.
  const std::vector<std::string>& prompts() const { return *prompts_; }
  // Runs `checks` while the next prompt is open (from inside its event loop,
  // as the player would see the program meanwhile), then answers it.
  void while_next_prompt_open(std::function<void()> checks) { *while_prompt_open_ = std::move(checks); }

  // Every value of the game by name, for comparing before and after.
  Report report() { return game_->report(); }

  // Whether the game's guard saw no byte changed outside the fields the
  // trainer may write. Every test that still has its game running at the end
  // asks this in TearDown; a stray write fails the test.
  static ::testing::AssertionResult no_stray_write(game::StandInGame& game);

 private:
  std::unique_ptr<game::StandInGame> game_;
  std::shared_ptr<std::vector<std::size_t>> clips_ = std::make_shared<std::vector<std::size_t>>();
  std::shared_ptr<std::vector<std::string>> prompts_ = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::function<void()>> while_prompt_open_ = std::make_shared<std::function<void()>>();
  std::shared_ptr<QTimer> prompt_answerer_;  // shared: its deleter is made where QTimer is complete
};

// A trainer with a game attached from the start.
class AttachedTrainer : public TrainerFixture {
 protected:
  void SetUp() override {
    TrainerFixture::SetUp();
    if (!HasFatalFailure()) start_game();
  }
};

// The names of a slot's values in the game's report ("s10.stamina", ...).
std::string slot_key(int slot, std::string_view field);

// The report keys that differ between two reports, with both values.
std::vector<std::string> differences(const Report& before, const Report& after);

}  // namespace trainer_test
