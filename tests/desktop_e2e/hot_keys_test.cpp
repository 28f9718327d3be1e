// SPDX-License-Identifier: GPL-3.0-or-later
// The six hot keys pressed on a real keyboard (xdotool through the X server)
// with the stand-in game running, the values checked from the game's side.
#include <X11/keysym.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/desktop_e2e/trainer_on_desktop.h"
#include "tests/support/x_client.h"

namespace desktop {
namespace {

class HotKeys : public TrainerWithGame {
 protected:
  void SetUp() override {
    TrainerWithGame::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    main_ = open_main_window();
    // The keys act only once the trainer has found the game.
    ASSERT_TRUE(wait_until([&] { return status_line_is(main_, kGreenText, kRedText); }))
        << "the trainer did not find the game";
  }

  std::int32_t value(const std::string& name) { return game_->get(name); }

  // Waits until the trainer has handled every key pressed so far: F2 is
  // pressed with the battle flag cleared, and the flag it sets is the sign.
  void wait_for_keys_handled() {
    game_->set("battle", 0);
    desktop_.key("F2");
    ASSERT_TRUE(wait_until([&] { return value("battle") == 1; })) << "F2 did not reach the game";
  }

  Window main_;
};

TEST_F(HotKeys, F2EndsTheBattleOnce) {
  game_->set("battle", 0);
  desktop_.key("F2");
  ASSERT_TRUE(wait_until([&] { return value("battle") == 1; }));
  // One write, no timer: a flag cleared afterwards stays cleared while later
  // keys are handled.
  game_->set("battle", 0);
  game_->set("pos1_y", 201);
  desktop_.key("w");
  ASSERT_TRUE(wait_until([&] { return value("pos1_y") == 1; }));
  EXPECT_EQ(value("battle"), 0);
}

TEST_F(HotKeys, F1SwitchesMazeEncountersOnAndOff) {
  click(main_, place::kExtrasTab);
  ASSERT_TRUE(wait_until([&] { return maze_state_pixels(main_, kBlueText) > 20; })) << "the switch did not start off";

  game_->set("battle", 0);
  desktop_.key("F1");
  ASSERT_TRUE(wait_until([&] { return value("battle") == 1; })) << "F1 did not switch the maze encounters off";
  EXPECT_TRUE(wait_until([&] { return maze_state_pixels(main_, kGreenText) > 20; }));
  EXPECT_EQ(maze_state_pixels(main_, kBlueText), 0);
  // While on, the flag is set again and again.
  for (int round = 0; round < 3; ++round) {
    game_->set("battle", 0);
    ASSERT_TRUE(wait_until([&] { return value("battle") == 1; })) << "the switch's timer stopped";
  }

  desktop_.key("F1");
  EXPECT_TRUE(wait_until([&] { return maze_state_pixels(main_, kBlueText) > 20; }));
  EXPECT_EQ(maze_state_pixels(main_, kGreenText), 0);
  // Off: the world-map switch's timer, ticking as often as the maze one did,
  // forces its field three times while the battle flag stays cleared.
  click(main_, place::kWorldMapSwitch);
  game_->set("battle", 0);
  for (int tick = 0; tick < 3; ++tick) {
    game_->set("0 encounter", 5);
    ASSERT_TRUE(wait_until([&] { return value("0 encounter") == 0; })) << "the world-map switch did not tick";
  }
  EXPECT_EQ(value("battle"), 0) << "the maze switch still writes after the second F1";
}

// Each move at and just inside its bound; positions are set for both
// position sets, so every case checks both writes of its key.
TEST_F(HotKeys, MovesAtAndAroundTheirBounds) {
  struct Move {
    std::string key;
    std::string field1, field2;
    std::int32_t before1, before2;
    std::int32_t after1, after2;
  };
  const std::vector<Move> moves{
      {"d", "pos1_x", "pos2_x", 3349, 2949, 3599, 3199},
      {"d", "pos1_x", "pos2_x", 3350, 2950, 3350, 2950},
      {"a", "pos1_x", "pos2_x", 251, 251, 1, 1},
      {"a", "pos1_x", "pos2_x", 250, 250, 250, 250},
      {"s", "pos1_y", "pos2_y", 2599, 2199, 2799, 2399},
      {"s", "pos1_y", "pos2_y", 2600, 2200, 2600, 2200},
      {"w", "pos1_y", "pos2_y", 201, 201, 1, 1},
      {"w", "pos1_y", "pos2_y", 200, 200, 200, 200},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.key + " from " + std::to_string(m.before1) + "/" + std::to_string(m.before2));
    game_->set(m.field1, m.before1);
    game_->set(m.field2, m.before2);
    desktop_.key(m.key);
    wait_for_keys_handled();
    EXPECT_EQ(value(m.field1), m.after1);
    EXPECT_EQ(value(m.field2), m.after2);
  }
}

TEST_F(HotKeys, KeysWorkWhileTheMainWindowIsInTheTray) {
  click(main_, place::kMinimise);
  ASSERT_TRUE(desktop_.wait_until_gone(kMainWindow));
  game_->set("pos1_x", 1000);
  desktop_.key("d");
  wait_for_keys_handled();
  EXPECT_EQ(value("pos1_x"), 1250);
}

TEST_F(HotKeys, KeysWorkWhileAnotherProgramHasTheFocusAndDoNotReachIt) {
  testx::OtherClient other(desktop_.display());
  ASSERT_TRUE(other.connected());
  other.take_focus();
  // The other program does get the keys the trainer leaves alone.
  desktop_.key("x");
  ASSERT_TRUE(wait_until([&] {
    other.poll();
    return other.pressed(XK_x);
  })) << "the other window did not get the keyboard focus";

  game_->set("pos2_y", 500);
  desktop_.key("s");
  wait_for_keys_handled();
  EXPECT_EQ(value("pos2_y"), 700);
  // Keys reach a window in the order they were pressed: once the second x
  // is there, a hot key that leaked through would be there too.
  desktop_.key("x");
  ASSERT_TRUE(wait_until([&] {
    other.poll();
    return std::count_if(other.presses().begin(), other.presses().end(),
                         [](const testx::OtherClient::Key& k) { return k.keysym == XK_x; }) == 2;
  }));
  EXPECT_FALSE(other.pressed(XK_s)) << "the focused window got the hot key S";
  EXPECT_FALSE(other.pressed(XK_F2)) << "the focused window got the hot key F2";
}

}  // namespace
}  // namespace desktop
