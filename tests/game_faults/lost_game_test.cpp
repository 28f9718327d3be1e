// SPDX-License-Identifier: GPL-3.0-or-later
// The game going away under a busy trainer: killed at any moment of a tick,
// started again and again, and a second copy beside the first.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "core/game/process_search.h"
#include "tests/game_faults/faulty_game_fixture.h"

namespace trainer_test {
namespace {

using LostGame = FaultyGame;

// How often the game is started again; TRAINER_GAME_RESTARTS raises it (100
// for the long run: TRAINER_GAME_RESTARTS=100 ctest -R GameRestarts).
int restarts() {
  const char* text = std::getenv("TRAINER_GAME_RESTARTS");
  const int asked = text != nullptr ? std::atoi(text) : 0;
  return asked > 0 ? asked : 10;
}

// Each round the game is killed from another thread while this one runs the
// trainer's timers, at a different moment of their 100 ms ticks, so that some
// kills fall between a tick's reads and its writes.
TEST_F(LostGame, AGameKilledMidTickLeavesATruthfulTrainer) {
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    if (round > 0) {
      ASSERT_NO_FATAL_FAILURE(start_game());
      ASSERT_TRUE(locks_hold(game()));
    }
    const ui::ids::MemberPageIds ids = ui::ids::member_page(3);
    const std::string page_text = text(ids.status_label);
    const std::string box_text = text(ids.edit_boxes[0]);
    press_writing_keys();
    game::StandInGame* doomed = &game();
    std::thread killer([doomed, round] {
      // Not a wait for anything: only a moment, different each round, within a tick.
      std::this_thread::sleep_for(std::chrono::milliseconds(7 + 23 * round));
      doomed->kill();
    });
    // The status line may say so from the first failed read; the pages
    // follow the search, which lets go of the game at its next tick.
    const bool noticed = wait_for([this] {
      press_writing_keys();
      return status_caption() == kNotRunning && trainer::game_process_id() == 0;
    });
    killer.join();
    EXPECT_TRUE(noticed) << "status line: " << status_caption();
    EXPECT_TRUE(status_becomes(kNotRunning));
    // Without a game the page claims nothing new.
    EXPECT_EQ(read_third_page(), page_text);
    EXPECT_EQ(write_third_page(), page_text);
    EXPECT_EQ(text(ids.edit_boxes[0]), box_text);
    ASSERT_NO_FATAL_FAILURE(quit_game());  // forgets the killed game
  }
}

// A game started again after each end (a kill or a quit) is found, the locks
// and switches write into it, and nothing else of it changes.
TEST_F(LostGame, GameRestartsAreEachFoundAndLocked) {
  const int rounds = restarts();
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("restart " + std::to_string(round));
    if (round % 2 == 0) {
      game().kill();
    }
    ASSERT_NO_FATAL_FAILURE(quit_game());
    EXPECT_TRUE(status_becomes(kNotRunning));
    ASSERT_NO_FATAL_FAILURE(start_game());
    EXPECT_TRUE(status_becomes(kRunning));
    game().set("0 encounter", 9);
    game().set("battle", 0);
    ASSERT_TRUE(locks_hold(game()));
    press_writing_keys();
    EXPECT_TRUE(no_stray_write(game()));
  }
  EXPECT_EQ(read_third_page(), kReadDone);
}

// With two copies of the game the first in the system's process list is the
// one edited; the other is never touched, not even by the hot keys.
TEST_F(LostGame, OfTwoCopiesOnlyTheFirstIsWritten) {
  game::StartOptions options;
  options.require_only_game = false;
  auto second = std::make_unique<game::StandInGame>(options);
  const std::vector<std::uint32_t> order = game::running_games();
  ASSERT_EQ(order.size(), 2u);
  ASSERT_TRUE((order == std::vector<std::uint32_t>{game().pid(), second->pid()}) ||
              (order == std::vector<std::uint32_t>{second->pid(), game().pid()}));
  game::StandInGame& first = order[0] == game().pid() ? game() : *second;
  game::StandInGame& other = order[0] == game().pid() ? *second : game();

  for (game::StandInGame* copy : {&first, &other}) {
    copy->set("0 stamina", 5);
    copy->set("0 encounter", 6);
    copy->set("battle", 0);
  }
  const Report untouched = other.report();
  ASSERT_TRUE(locks_hold(first));
  const std::int32_t x = first.get("pos1_x");
  press(trainer::HotKey::move_right);
  EXPECT_TRUE(wait_for([&] { return first.get("pos1_x") == x + 250; }));
  press(trainer::HotKey::move_left);
  let_timers_run(3);
  EXPECT_EQ(read_third_page(), kReadDone);
  EXPECT_EQ(write_third_page(), kWriteDone);
  EXPECT_TRUE(differences(untouched, other.report()).empty())
      << ::testing::PrintToString(differences(untouched, other.report()));
  EXPECT_TRUE(no_stray_write(first));
  EXPECT_TRUE(no_stray_write(other));
  EXPECT_TRUE(status_becomes(kRunning));
}

}  // namespace
}  // namespace trainer_test
