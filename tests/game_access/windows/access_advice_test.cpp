// SPDX-License-Identifier: GPL-3.0-or-later
// The advice shown when Windows refuses the trainer the game's memory: each
// situation leads to its fix, none tells the player to give the trainer
// administrator rights unless the game already has them, and the facts are
// read from the system as it is.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/windows/process/access_advice.h"
#include "tests/game_access/windows/child_game.h"

namespace {

using platform::WindowsAccessFacts;
using platform::WindowsRefusal;

bool has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

constexpr std::string_view kRefused = "系统不允许它读写游戏的内存";
constexpr std::string_view kTrainerAsAdministrator = "才也以管理员身份运行修改器";
constexpr std::string_view kBothNormally = "最好都正常启动";

TEST(WindowsAccessAdvice, EachSituationLeadsToItsFix) {
  struct Case {
    const char* what;
    WindowsAccessFacts facts;
    WindowsRefusal kind;
    std::string_view fix;
  };
  const Case cases[] = {
      {"game as administrator", {false, true, true}, WindowsRefusal::game_as_administrator, kBothNormally},
      {"game as administrator, user unknown", {false, true, std::nullopt}, WindowsRefusal::game_as_administrator,
       kBothNormally},
      {"another user's game", {false, false, false}, WindowsRefusal::other_user, "在运行游戏的同一个账户中启动修改器"},
      {"both as administrator, another user", {true, true, false}, WindowsRefusal::other_user, "同一个账户"},
      {"nothing known", {false, std::nullopt, std::nullopt}, WindowsRefusal::unknown, kBothNormally},
      {"same user, same rights", {false, false, true}, WindowsRefusal::unknown, kBothNormally},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(platform::windows_refusal(c.facts), c.kind);
    const std::string advice = platform::windows_access_advice(c.facts);
    EXPECT_TRUE(has(advice, kRefused));
    EXPECT_TRUE(has(advice, c.fix));
    EXPECT_EQ(has(advice, kTrainerAsAdministrator), c.kind == WindowsRefusal::game_as_administrator)
        << "administrator rights for the trainer are mentioned only for a game that has them";
  }
}

// A game of the player's own, started as the trainer is, is neither another
// user's nor one with more rights; one that refuses to be opened gets advice
// all the same.
TEST(WindowsAccessAdvice, TheFactsAreTheSystems) {
  const game_test::ChildGame game;
  const WindowsAccessFacts facts = platform::windows_access_facts(game.pid());
  EXPECT_NE(facts.same_user, false);
  EXPECT_NE(platform::windows_refusal(facts), WindowsRefusal::game_as_administrator);
  EXPECT_NE(platform::windows_refusal(facts), WindowsRefusal::other_user);

  const game_test::ChildGame refusing(L"Kov3.exe", L"--refuse-access");
  const platform::AccessAdvice advice = platform::memory_access_advice(refusing.pid());
  EXPECT_TRUE(has(advice.text, kRefused));
  EXPECT_EQ(advice.reason, static_cast<int>(platform::windows_refusal(platform::windows_access_facts(refusing.pid()))));
}

}  // namespace
