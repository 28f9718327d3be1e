// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the game by its executable name, against stand-in games started
// under various names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game/game_text.h"
#include "core/game/process_search.h"
#include "game/client/stand_in_game.h"
#include "tests/game_faults/sleeping_namesake.h"
#include "tests/support/child_process.h"
#include "tests/support/program_table.h"

namespace {

using trainer_test::SleepingNamesake;
using trainer_test::WithoutPtraceCapability;

class Finding : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::bind_program_table();
    ASSERT_TRUE(game::running_games().empty()) << "another Kov3.exe is running; these tests start their own";
  }
};

TEST_F(Finding, TheNameMatchesInAnyLetterCaseAndNothingElse) {
  struct Case {
    const char* file_name;
    bool found;
  };
  const Case cases[] = {
      {"Kov3.exe", true},   {"kov3.exe", true},   {"KOV3.EXE", true},   {"kOv3.ExE", true},
      {"Kov3.ex", false},   {"ov3.exe", false},   {"Kov3exe", false},   // one character less
      {"Kov3.exee", false}, {"xKov3.exe", false}, {"Kov33.exe", false}, {"Kov3.exe.", false},  // one more
      {"Kov4.exe", false},  {"Kov3-exe", false},  {"Kou3.exe", false},  {"Kov3.exf", false},   // one different
  };
  for (const Case& c : cases) {
    game::StandInGame started({.file_name = c.file_name, .require_only_game = c.found});
    trainer::find_game_tick();
    EXPECT_EQ(trainer::game_process_id(), c.found ? started.pid() : 0u) << c.file_name;
  }
}

TEST_F(Finding, ALongWindowsNameIsFoundWholeNotByItsCutComm) {
  game::StandInGame started({.file_name = "Veldaran3Launcher.exe",
                             .first_argument = "C:\\Games\\Veldaran 3\\Veldaran3Launcher.exe",
                             .require_only_game = false});
  EXPECT_EQ(trainer::find_process_by_name("veldaran3launcher.EXE"), started.pid());
  EXPECT_EQ(trainer::find_process_by_name("Veldaran3Launc"), 0u);
  EXPECT_EQ(trainer::find_process_by_name("Veldaran3Launch"), 0u) << "the cut comm is not the name";
}

TEST_F(Finding, WithTwoCopiesTheFirstInTheProcessListWins) {
  game::StandInGame first;
  game::StandInGame second({.require_only_game = false});
  const std::vector<std::uint32_t> listed = game::running_games();
  ASSERT_EQ(listed.size(), 2u);
  trainer::find_game_tick();
  EXPECT_EQ(trainer::game_process_id(), listed[0]);
  EXPECT_TRUE(listed[0] == first.pid() || listed[0] == second.pid());
}

TEST_F(Finding, AQuitGameIsLostAtTheNextTickAndARestartedOneFound) {
  auto started = std::make_unique<game::StandInGame>();
  const std::uint32_t first_id = started->pid();
  trainer::find_game_tick();
  EXPECT_EQ(trainer::game_process_id(), first_id);
  started->quit();
  trainer::find_game_tick();
  EXPECT_EQ(trainer::game_process_id(), 0u);
  trainer::find_game_tick();
  EXPECT_EQ(trainer::game_process_id(), 0u) << "stays 0 while there is no game";
  started = std::make_unique<game::StandInGame>();
  trainer::find_game_tick();
  EXPECT_EQ(trainer::game_process_id(), started->pid());
  EXPECT_NE(trainer::game_process_id(), 0u);
}

// Processes of the game's name that come first in the process list and
// cannot be edited: another user's (whose memory the system keeps from the
// trainer), one that refuses access, and a hung one of the player's own
// without the game's data. The player's game beside them is attached; once
// it has quit, the first of them is, for the status line to say why it
// cannot be edited.
TEST_F(Finding, ANamesakeThatCannotBeEditedDoesNotHideTheGame) {
  ASSERT_EQ(test_support::missing_tools({{"setpriv", "util-linux"}}), "");
  const WithoutPtraceCapability as_a_player;
  ASSERT_TRUE(as_a_player.dropped());
  struct Case {
    const char* name;
    bool another_user;   // a sleep of another user
    bool refuses_access; // the stand-in game, refusing access
  };
  const Case cases[] = {
      {"another user's", true, false},
      {"refusing access", false, true},
      {"the player's own without the game's data", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<SleepingNamesake> sleeping;
    std::unique_ptr<game::StandInGame> refusing;
    if (c.refuses_access) {
      refusing = std::make_unique<game::StandInGame>(game::StartOptions{.arguments = {"--no-access"}});
    } else {
      sleeping = std::make_unique<SleepingNamesake>(c.another_user);
      ASSERT_TRUE(sleeping->named_as_the_game()) << "the namesake did not start";
    }
    const std::uint32_t namesake = refusing ? refusing->pid() : sleeping->pid();
    auto player = std::make_unique<game::StandInGame>(game::StartOptions{.require_only_game = false});
    const std::vector<std::uint32_t> listed = game::running_games();
    ASSERT_EQ(listed, (std::vector<std::uint32_t>{namesake, player->pid()})) << "the namesake is not listed first";

    trainer::find_game_tick();
    EXPECT_EQ(trainer::game_process_id(), player->pid());
    trainer::find_game_tick();
    EXPECT_EQ(trainer::game_process_id(), player->pid()) << "not kept";
    player->quit();
    trainer::find_game_tick();
    EXPECT_EQ(trainer::game_process_id(), namesake) << "no process to say why the game cannot be edited";
  }
}

// With no process of the game's name that can be edited, one that can be
// read (the game before a save is loaded) tells more than one the system
// refuses: it is the one attached, whichever comes first.
TEST_F(Finding, WithoutAGameToEditOneThatCanBeReadIsPreferredToARefusedOne) {
  ASSERT_EQ(test_support::missing_tools({{"setpriv", "util-linux"}}), "");
  const WithoutPtraceCapability as_a_player;
  ASSERT_TRUE(as_a_player.dropped());
  SleepingNamesake another_users(/*another_user=*/true);
  SleepingNamesake own(/*another_user=*/false);
  ASSERT_TRUE(another_users.named_as_the_game() && own.named_as_the_game()) << "the namesakes did not start";
  ASSERT_EQ(game::running_games(), (std::vector<std::uint32_t>{another_users.pid(), own.pid()}));
  trainer::find_game_tick();
  EXPECT_EQ(trainer::game_process_id(), own.pid());
}

TEST(CompareTexts, ComparesUnsignedBytesAndTakesAMissingTextAsEmpty) {
  struct Case {
    const char* first;
    const char* second;
    int sign;
  };
  const Case cases[] = {
      {"kov3.exe", "kov3.exe", 0}, {"", "", 0},          {nullptr, "", 0},      {"", nullptr, 0},
      {nullptr, nullptr, 0},       {"a", nullptr, 1},    {nullptr, "a", -1},    {"kov3.ex", "kov3.exe", -1},
      {"kov3.exe", "kov3.ex", 1},  {"\x80", "\x7f", 1},  {"\xb0\xa1", "\xb0\xa2", -1},
  };
  for (const Case& c : cases) {
    const int result = trainer::compare_texts(c.first, c.second);
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << (c.first ? c.first : "(none)") << " / "
                                                   << (c.second ? c.second : "(none)");
  }
}

TEST(LowerCase, ChangesOnlyAsciiLettersAndKeepsDoubleByteCharacters) {
  EXPECT_EQ(trainer::to_lower_ascii("KOV3.EXE"), "kov3.exe");
  EXPECT_EQ(trainer::to_lower_ascii("Kov3.exe"), "kov3.exe");
  // "\xb0\x41": a GBK lead byte whose trail byte looks like 'A'; it stays.
  EXPECT_EQ(trainer::to_lower_ascii("\xb0\x41Z"), "\xb0\x41z");
  EXPECT_EQ(trainer::to_lower_ascii("\xd3\xce\xcf\xb7.EXE"), "\xd3\xce\xcf\xb7.exe");
}

}  // namespace
