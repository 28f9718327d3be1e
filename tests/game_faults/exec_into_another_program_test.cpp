// SPDX-License-Identifier: GPL-3.0-or-later
// A game process that turns into another program by exec: it keeps its pid,
// and the new program ("Other.exe", the stand-in game under another name)
// lays out the same memory at the same addresses. From the exec on, nothing
// of the trainer writes into it, not even on the ticks that come before the
// next search has seen its new name; once it turns back into "Kov3.exe" it
// is found again and edited as the game.
#include <gtest/gtest.h>

#include <string>

#include "core/features/encounter_switches.h"
#include "core/features/member_pages.h"
#include "tests/game_faults/faulty_game_fixture.h"

namespace trainer_test {
namespace {

using ExecIntoAnotherProgram = FaultyGame;

// What writes on a tick while the locks and switches are on, called at once
// (without the event loop, so no search tick runs first), and the hot keys
// that write.
void write_as_on_every_tick() {
  trainer::lock_tick_member(1);
  trainer::lock_tick_member(2);
  trainer::world_map_encounter_tick();
  trainer::maze_encounter_tick();
  press_hot_key(trainer::HotKey::end_battle);
  press_hot_key(trainer::HotKey::move_right);
  press_hot_key(trainer::HotKey::move_down);
}

TEST_F(ExecIntoAnotherProgram, NothingIsWrittenAfterTheExec) {
  constexpr int kRounds = 10;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(locks_hold(game()));
    const std::uint32_t pid = game().pid();

    game().exec_as("Other.exe");
    ASSERT_EQ(game().pid(), pid);
    const Report fresh = report();
    ASSERT_EQ(fresh.at("battle"), "0") << "the other program does not start out of battle";
    write_as_on_every_tick();
    let_timers_run(3);
    for (const std::string& changed : differences(fresh, report())) ADD_FAILURE() << "written after the exec: " << changed;
    EXPECT_TRUE(status_becomes(kNotRunning));

    // The game again, in the same process: found and locked again.
    game().exec_as("Kov3.exe");
    ASSERT_TRUE(status_becomes(kRunning));
  }
  EXPECT_TRUE(locks_hold(game()));
}

}  // namespace
}  // namespace trainer_test
