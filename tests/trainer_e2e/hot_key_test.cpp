// SPDX-License-Identifier: GPL-3.0-or-later
// The hot keys' handler with the trainer and a game running: the maze switch,
// ending a battle and the instant moves at and around each bound.
//
// Offscreen there is no key grab, so the runtime hands out no identifiers;
// the test stores identifiers of its own the way the main window stores the
// runtime's, and delivers a press the way the key layer does: the private
// message 0x8075 with the identifier, sent to the status label (标签1), whose
// event the window binds to the hot-key handler.
#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "core/features/control_access.h"
#include "core/features/hot_keys.h"
#include "runtime/controls/label.h"
#include "runtime/host/runtime.h"
#include "runtime/host/unit.h"
#include "runtime/host/window.h"
#include "tests/support/trainer_fixture.h"

namespace trainer_test {
namespace {

using trainer::HotKey;
using trainer::controls::kTimerInterval;
using trainer::controls::kTransLabelColour;

constexpr std::array<HotKey, 6> kKeys = {HotKey::maze_switch, HotKey::end_battle, HotKey::move_right,
                                         HotKey::move_left,   HotKey::move_up,    HotKey::move_down};

std::int32_t identifier_of(HotKey key) { return 0x4000 + static_cast<std::int32_t>(key); }

void store_identifiers() {
  for (HotKey key : kKeys) trainer::store_hot_key_identifier(key, identifier_of(key));
}

void deliver(std::int32_t identifier) {
  rt::Window* window = rt::Runtime::instance().loaded_window(ui::ids::kMainWindow);
  ASSERT_NE(window, nullptr);
  rt::Unit* label = window->unit(ui::ids::kGameStatusLabel);
  ASSERT_NE(label, nullptr);
  label->private_message(rt::controls::kFeedbackMessage, identifier, 0);
}

void press(HotKey key) { deliver(identifier_of(key)); }

// The two positions on the world map (position 1 and position 2, x and y).
struct Positions {
  std::int32_t pos1_x, pos1_y, pos2_x, pos2_y;
  bool operator==(const Positions&) const = default;
};

void PrintTo(const Positions& p, std::ostream* out) {
  *out << "{" << p.pos1_x << ", " << p.pos1_y << ", " << p.pos2_x << ", " << p.pos2_y << "}";
}

class HotKeys : public AttachedTrainer {
 protected:
  void SetUp() override {
    AttachedTrainer::SetUp();
    store_identifiers();
  }
  void TearDown() override {
    for (HotKey key : kKeys) trainer::store_hot_key_identifier(key, 0);
    AttachedTrainer::TearDown();
  }

  void set_positions(const Positions& p) {
    game().set("pos1_x", p.pos1_x);
    game().set("pos1_y", p.pos1_y);
    game().set("pos2_x", p.pos2_x);
    game().set("pos2_y", p.pos2_y);
  }
  Positions positions() {
    return {game().get("pos1_x"), game().get("pos1_y"), game().get("pos2_x"), game().get("pos2_y")};
  }
};

TEST_F(HotKeys, MazeSwitchTurnsOnAndOff) {
  const std::uint32_t label = ui::ids::kMazeStatusLabel;
  game().set("battle", 0);
  press(HotKey::maze_switch);
  EXPECT_EQ(number(ui::ids::kMazeTimer, kTimerInterval), 100);
  EXPECT_EQ(text(label), "状态：已开启");
  EXPECT_EQ(number(label, kTransLabelColour), 0x008000);
  EXPECT_TRUE(wait_for_game_value("battle", 1)) << "the switch keeps ending encounters";
  game().set("battle", 0);
  EXPECT_TRUE(wait_for_game_value("battle", 1));

  press(HotKey::maze_switch);
  EXPECT_EQ(number(ui::ids::kMazeTimer, kTimerInterval), 0);
  EXPECT_EQ(text(label), "状态：已关闭");
  EXPECT_EQ(number(label, kTransLabelColour), 0xFF0000);
  game().set("battle", 0);
  let_timers_run(3);
  EXPECT_EQ(game().get("battle"), 0);
  EXPECT_EQ(clips_played(), 2u);
}

TEST_F(HotKeys, EndBattleSetsTheFlagOnce) {
  game().set("battle", 0);
  const Report before = report();
  press(HotKey::end_battle);
  EXPECT_EQ(game().get("battle"), 1);
  EXPECT_EQ(clips_played(), 1u);
  game().set("battle", 0);
  let_timers_run(2);
  EXPECT_EQ(game().get("battle"), 0);
  EXPECT_EQ(report(), before);
}

// Each move changes both positions, each within its own bounds; a value at
// the bound stays.
TEST_F(HotKeys, MovesStopAtTheirBounds) {
  struct Case {
    const char* what;
    HotKey key;
    Positions before;
    Positions after;
  };
  const Case cases[] = {
      {"right, just inside", HotKey::move_right, {3349, 900, 2949, 900}, {3599, 900, 3199, 900}},
      {"right, at the bounds", HotKey::move_right, {3350, 900, 2950, 900}, {3350, 900, 2950, 900}},
      {"right, only position 2 inside", HotKey::move_right, {3350, 900, 100, 900}, {3350, 900, 350, 900}},
      {"left, just inside", HotKey::move_left, {251, 900, 251, 900}, {1, 900, 1, 900}},
      {"left, at the bounds", HotKey::move_left, {250, 900, 250, 900}, {250, 900, 250, 900}},
      {"up, just inside", HotKey::move_up, {900, 201, 900, 201}, {900, 1, 900, 1}},
      {"up, at the bounds", HotKey::move_up, {900, 200, 900, 200}, {900, 200, 900, 200}},
      {"down, just inside", HotKey::move_down, {900, 2599, 900, 2199}, {900, 2799, 900, 2399}},
      {"down, at the bounds", HotKey::move_down, {900, 2600, 900, 2200}, {900, 2600, 900, 2200}},
      {"down, only position 1 inside", HotKey::move_down, {900, 100, 900, 2200}, {900, 300, 900, 2200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_positions(c.before);
    press(c.key);
    EXPECT_EQ(positions(), c.after);
  }
}

TEST_F(HotKeys, APositionThatCannotBeReadIsLeftAlone) {
  set_positions({1000, 1000, 1000, 1000});
  game().command("protect position1_target none");
  press(HotKey::move_right);
  game().command("protect position1_target write");
  EXPECT_EQ(positions(), (Positions{1000, 1000, 1250, 1000}));

  game().command("protect position2 read");  // readable, not writable
  press(HotKey::move_down);
  game().command("protect position2 write");
  EXPECT_EQ(positions(), (Positions{1000, 1200, 1250, 1000}));
}

// A refused registration leaves an identifier of 0 behind; no press matches it.
TEST_F(HotKeys, RefusedKeysAndUnknownIdentifiersDoNothing) {
  game().set("battle", 0);
  set_positions({1000, 1000, 1000, 1000});
  const Report before = report();
  trainer::store_hot_key_identifier(HotKey::end_battle, 0);
  deliver(0);
  deliver(0x7777);
  EXPECT_EQ(report(), before);
  EXPECT_EQ(number(ui::ids::kMazeTimer, kTimerInterval), 0);
  EXPECT_EQ(clips_played(), 0u);
}

TEST_F(HotKeys, KeysDoNothingWithoutAGame) {
  const std::string maze_caption = text(ui::ids::kMazeStatusLabel);
  quit_game();
  for (HotKey key : kKeys) press(key);
  EXPECT_EQ(number(ui::ids::kMazeTimer, kTimerInterval), 0);
  EXPECT_EQ(text(ui::ids::kMazeStatusLabel), maze_caption);
  EXPECT_EQ(clips_played(), 0u);
}

}  // namespace
}  // namespace trainer_test
