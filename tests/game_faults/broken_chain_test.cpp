// SPDX-License-Identifier: GPL-3.0-or-later
// The game's pointers misbehaving under a busy trainer: member objects that
// move every tick, the root pointer emptied, links to memory that cannot be
// read or written.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/game_faults/faulty_game_fixture.h"

namespace trainer_test {
namespace {

using BrokenChain = FaultyGame;

// The locked member moves to a new object again and again, each time with its
// stamina run down: the lock follows it into every new object, and nothing
// next to the fields changes (the guard copies its reference along with
// each move, so a stray byte carried over would still show).
TEST_F(BrokenChain, TheLockFollowsAMemberThatKeepsMoving) {
  std::uint32_t member = game().address_of("member0");
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("move " + std::to_string(round));
    const auto moved = static_cast<std::uint32_t>(std::stoul(game().command("move 0"), nullptr, 16));
    ASSERT_NE(moved, member);
    member = moved;
    game().set("0 stamina", 1);
    game().set("0 encounter", 3);
    press_writing_keys();
    ASSERT_TRUE(locks_hold(game()));
  }
  EXPECT_TRUE(no_stray_write(game()));
  EXPECT_EQ(read_third_page(), kReadDone);
}

// An empty root pointer: the pages fail to read and write, and nothing behind
// the root is written until it is back. The status line says that the game
// runs without its data meanwhile, as before a save is loaded, and no advice
// on access rights comes up: the system refuses nothing.
TEST_F(BrokenChain, AClearedRootPointerStopsEveryWriteBehindItUntilRestored) {
  game().command("root clear");
  game().set("0 stamina", 5);
  game().set("0 encounter", 6);
  const Report broken = report();
  press_writing_keys();  // the positions and the battle flag do not hang on the root
  EXPECT_EQ(read_third_page(), kReadFailed);
  EXPECT_EQ(write_third_page(), kWriteFailed);
  let_timers_run(3);
  const Report after = report();
  EXPECT_EQ(after.at("s0.stamina"), "5");
  EXPECT_EQ(after.at("s0.encounter"), "6");
  for (const std::string& changed : differences(broken, after)) ADD_FAILURE() << "written while broken: " << changed;
  EXPECT_TRUE(status_becomes(kNoSaveLoaded));
  let_timers_run(3);
  EXPECT_EQ(status_caption(), kNoSaveLoaded);
  EXPECT_EQ(prompts(), std::vector<std::string>{}) << "advice shown for a game without its data";
  EXPECT_TRUE(no_stray_write(game()));

  game().command("root restore");
  EXPECT_TRUE(status_becomes(kRunning));
  EXPECT_TRUE(locks_hold(game()));
  EXPECT_EQ(read_third_page(), kReadDone);
  EXPECT_EQ(write_third_page(), kWriteDone);
}

// A link on the way to the members broken, and what the third page can still
// do meanwhile: read (when the member can be read) and write (when written).
struct BrokenLink {
  const char* name;
  std::vector<std::string> break_commands;
  std::vector<std::string> mend_commands;
  std::string_view read_text;
  std::string_view write_text;
  bool game_can_set_members;  // whether the game itself can still change the locked member
  std::string_view status = kRunning;
};

void PrintTo(const BrokenLink& link, std::ostream* out) { *out << link.name; }

std::string link_name(const ::testing::TestParamInfo<BrokenLink>& param) { return param.param.name; }

class BrokenLinks : public FaultyGame, public ::testing::WithParamInterface<BrokenLink> {};

TEST_P(BrokenLinks, WriteNothingAndSaySoUntilMended) {
  const BrokenLink& link = GetParam();
  for (const std::string& command : link.break_commands) game().command(command);
  EXPECT_EQ(read_third_page(), link.read_text);
  EXPECT_EQ(write_third_page(), link.write_text);
  if (link.game_can_set_members) {
    game().set("0 stamina", 5);
    game().set("0 encounter", 6);
  }
  const Report broken = report();
  press_writing_keys();
  let_timers_run(3);
  for (const std::string& changed : differences(broken, report())) ADD_FAILURE() << "written while broken: " << changed;
  // Unless the root itself is unreadable the status line says the game is
  // there: only its party cannot be reached, as the page says.
  EXPECT_TRUE(status_becomes(link.status));
  EXPECT_TRUE(no_stray_write(game()));

  for (const std::string& command : link.mend_commands) game().command(command);
  EXPECT_TRUE(status_becomes(kRunning));
  game().set("0 stamina", 5);
  EXPECT_TRUE(locks_hold(game()));
  EXPECT_EQ(read_third_page(), kReadDone);
  EXPECT_EQ(write_third_page(), kWriteDone);
}

INSTANTIATE_TEST_SUITE_P(
    Links, BrokenLinks,
    ::testing::Values(
        BrokenLink{"unmapped_root_page", {"protect root none"}, {"protect root write"}, kReadFailed, kWriteFailed,
                   true, kNoSaveLoaded},
        BrokenLink{"unmapped_party_table", {"protect table none"}, {"protect table write"}, kReadFailed, kWriteFailed,
                   true},
        BrokenLink{"unmapped_second_object", {"protect second none"}, {"protect second write"}, kReadFailed,
                   kWriteFailed, true},
        // The chain to the member resolves without reading it, so the write
        // would get as far as the fields; but the failed read left the page
        // with nothing to write.
        BrokenLink{"unmapped_members",
                   {"protect member0 none", "protect member2 none"},
                   {"protect member0 write", "protect member2 write"},
                   kReadFailed,
                   kNothingToWrite,
                   false},
        BrokenLink{"read_only_members",
                   {"protect member0 read", "protect member2 read"},
                   {"protect member0 write", "protect member2 write"},
                   kReadDone,
                   kWriteFailed,
                   false}),
    link_name);

}  // namespace
}  // namespace trainer_test
