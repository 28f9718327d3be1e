// SPDX-License-Identifier: GPL-3.0-or-later
// A trainer hard at work when the game misbehaves: the first two member pages
// locked at their maxima, the world-map switch and the maze switch on, and
// hot keys pressed now and then. Tests break the game in some way and check
// that the trainer crashes nowhere, writes nothing it should not, and says
// the truth on its status line and pages.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "core/features/control_access.h"
#include "core/features/hot_keys.h"
#include "runtime/controls/label.h"
#include "runtime/host/runtime.h"
#include "runtime/host/unit.h"
#include "runtime/host/window.h"
#include "tests/support/trainer_fixture.h"

namespace trainer_test {

inline constexpr std::string_view kRunning = " 游戏正在运行，可以修改。";
inline constexpr std::string_view kNotRunning = " 游戏尚未运行，不能修改。";
inline constexpr std::string_view kUnreadable = " 无法读写游戏的内存。";
// A game that runs with its data not there yet, as before a save is loaded.
inline constexpr std::string_view kNoSaveLoaded = " 游戏正在运行，请先读档。";
inline constexpr std::int32_t kGreen = 0x008000;
inline constexpr std::int32_t kRed = 0x0000FF;
inline constexpr std::string_view kReadDone = "提示：数据成功读取。";
inline constexpr std::string_view kReadFailed = "提示：数据读取失败。";
inline constexpr std::string_view kWriteDone = "提示：数据成功写入。";
inline constexpr std::string_view kWriteFailed = "提示：数据写入失败。";
inline constexpr std::string_view kNothingToWrite = "提示：请先读取数据。";

// The hot keys the tests press, with identifiers of the test's own: offscreen
// the runtime hands out none (no key grab).
inline constexpr std::array<trainer::HotKey, 6> kKeys = {
    trainer::HotKey::maze_switch, trainer::HotKey::end_battle, trainer::HotKey::move_right,
    trainer::HotKey::move_left,   trainer::HotKey::move_up,    trainer::HotKey::move_down};
inline std::int32_t identifier_of(trainer::HotKey key) { return 0x4000 + static_cast<std::int32_t>(key); }

// A press delivered the way the key layer does: the private message 0x8075
// with the identifier, to the status label, whose event is the hot-key handler.
inline void press_hot_key(trainer::HotKey key) {
  rt::Window* window = rt::Runtime::instance().loaded_window(ui::ids::kMainWindow);
  ASSERT_NE(window, nullptr);
  rt::Unit* label = window->unit(ui::ids::kGameStatusLabel);
  ASSERT_NE(label, nullptr);
  label->private_message(rt::controls::kFeedbackMessage, identifier_of(key), 0);
}

class FaultyGame : public AttachedTrainer {
 protected:
  void SetUp() override {
    AttachedTrainer::SetUp();
    if (HasFatalFailure()) return;
    for (trainer::HotKey key : kKeys) trainer::store_hot_key_identifier(key, identifier_of(key));
    ASSERT_NO_FATAL_FAILURE(lock_at_maxima(1));
    ASSERT_NO_FATAL_FAILURE(lock_at_maxima(2));
    ASSERT_NO_FATAL_FAILURE(show_extras_page());
    click(ui::ids::kWorldMapSwitch);
    ASSERT_NO_FATAL_FAILURE(press(trainer::HotKey::maze_switch));
    ASSERT_TRUE(locks_hold(game()));
    // The third page is not locked: the tests read and write with it.
    ASSERT_NO_FATAL_FAILURE(show_member_page(3));
  }

  void TearDown() override {
    for (trainer::HotKey key : kKeys) trainer::store_hot_key_identifier(key, 0);
    AttachedTrainer::TearDown();
  }

  static void press(trainer::HotKey key) { press_hot_key(key); }

  // The keys that write: a step each way (the positions come back where they
  // were) and the end of a battle.
  static void press_writing_keys() {
    for (trainer::HotKey key : {trainer::HotKey::move_right, trainer::HotKey::move_left, trainer::HotKey::move_down,
                                trainer::HotKey::move_up, trainer::HotKey::end_battle}) {
      press(key);
    }
  }

  void lock_at_maxima(int page) {
    const ui::ids::MemberPageIds ids = ui::ids::member_page(page);
    ASSERT_NO_FATAL_FAILURE(show_member_page(page));
    click(ids.read_button);
    ASSERT_TRUE(wait_for([&] { return text(ids.status_label) == kReadDone; }));
    click(ids.max_button);
    click(ids.lock_box);
    click(ids.write_button);
    ASSERT_NE(number(ids.lock_timer, trainer::controls::kTimerInterval), 0) << "page " << page << " is not locked";
  }

  // Waits until the locks and switches hold in this game: the two locked
  // slots at their maxima, slot 0's encounter field at 0, the battle flag at 1.
  static ::testing::AssertionResult locks_hold(game::StandInGame& in) {
    auto holding = [&in] {
      return in.get("0 stamina") == 9999 && in.get("1 stamina") == 9999 && in.get("0 level") == 99 &&
             in.get("1 level") == 99 && in.get("0 encounter") == 0 && in.get("battle") == 1;
    };
    if (wait_for(holding)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the locks do not hold: " << in.command("report");
  }

  // Waits for the status line to show the caption, in its colour.
  ::testing::AssertionResult status_becomes(std::string_view caption) {
    const std::int32_t colour = caption == kRunning ? kGreen : kRed;
    if (wait_for([&] { return status_caption() == caption && status_colour() == colour; })) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "status line: \"" << status_caption() << "\" in colour 0x" << std::hex
                                         << status_colour() << ", waited for \"" << caption << "\"";
  }

  // The third page's status text after a click on its read or write button.
  std::string read_third_page() {
    const ui::ids::MemberPageIds ids = ui::ids::member_page(3);
    click(ids.read_button);
    return text(ids.status_label);
  }
  std::string write_third_page() {
    const ui::ids::MemberPageIds ids = ui::ids::member_page(3);
    click(ids.write_button);
    return text(ids.status_label);
  }
};

}  // namespace trainer_test
