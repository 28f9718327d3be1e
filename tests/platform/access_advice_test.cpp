// SPDX-License-Identifier: GPL-3.0-or-later
// The explanation shown when the system refuses access to the game's memory:
// each situation leads to the fix that works in it, and the facts are read
// from the system as it is.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/process/access_advice.h"

namespace {

using platform::AccessFacts;

AccessFacts facts_with(std::optional<int> scope, bool same_user, bool may_trace, bool game_protected) {
  AccessFacts facts;
  facts.yama_scope = scope;
  facts.same_user = same_user;
  facts.game_user = 1001;
  facts.trainer_may_trace = may_trace;
  facts.game_protected = game_protected;
  facts.trainer_path = "/usr/bin/veldaran3-trainer";
  return facts;
}

bool has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

constexpr std::string_view kSteam = "veldaran3-trainer --launch %command%";
constexpr std::string_view kWine = "veldaran3-trainer --launch wine Kov3.exe";
constexpr std::string_view kLowerScope = "sudo sysctl kernel.yama.ptrace_scope=0";
constexpr std::string_view kWhatItLowers = "你的每个程序都能读写你的其他程序的内存";
constexpr std::string_view kScopeToOne = "sudo sysctl kernel.yama.ptrace_scope=1";
constexpr std::string_view kOtherUser = "另一个用户（用户编号 1001）";
constexpr std::string_view kSameUser = "同一个用户";
constexpr std::string_view kReboot = "重启电脑之前无法更改";
constexpr std::string_view kPolicy = "AppArmor";
constexpr std::string_view kProtected = "不可转储";

TEST(AccessAdvice, EachSituationGetsTheFixThatWorksInIt) {
  using platform::RefusalKind;
  struct Case {
    const char* situation;
    AccessFacts facts;
    RefusalKind kind;
    std::vector<std::string_view> present;
    std::vector<std::string_view> absent;
  };
  const Case cases[] = {
      {"children only (the usual default)", facts_with(1, true, false, false), RefusalKind::not_an_ancestor,
       {kSteam, kWine, kLowerScope, kWhatItLowers, kSameUser}, {kOtherUser, kReboot, kPolicy, kProtected}},
      // Scope 2 lets only programs with the right trace: back to 1, then launch.
      {"administrators only", facts_with(2, true, false, false), RefusalKind::administrators_only,
       {kScopeToOne, kSteam}, {kLowerScope, kReboot}},
      {"nobody until reboot", facts_with(3, true, false, false), RefusalKind::tracing_off, {kReboot, kSteam},
       {kLowerScope}},
      {"nobody, whatever else", facts_with(3, false, true, true), RefusalKind::tracing_off, {kReboot},
       {kOtherUser, kPolicy, kLowerScope}},
      {"another user's game", facts_with(0, false, false, false), RefusalKind::other_user, {kOtherUser, kSteam},
       {kLowerScope}},
      {"another user's game, scope 1", facts_with(1, false, false, false), RefusalKind::other_user,
       {kOtherUser, kSteam}, {kLowerScope}},
      // A game that protects itself is out of reach of the scope setting.
      {"a protected game", facts_with(1, true, false, true), RefusalKind::game_protected, {kProtected, kSteam},
       {kLowerScope, kOtherUser}},
      {"no Yama at all", facts_with(std::nullopt, true, false, false), RefusalKind::unknown, {kPolicy, kSteam},
       {kLowerScope}},
      {"the right is there already", facts_with(1, false, true, false), RefusalKind::security_policy, {kPolicy},
       {kSteam, kLowerScope}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::refusal_kind(c.facts), c.kind) << c.situation;
    const std::string advice = platform::memory_access_advice(c.facts);
    EXPECT_TRUE(has(advice, "系统不允许它读写游戏的内存")) << c.situation;
    for (std::string_view part : c.present) EXPECT_TRUE(has(advice, part)) << c.situation << ": lacks " << part;
    for (std::string_view part : c.absent) EXPECT_FALSE(has(advice, part)) << c.situation << ": has " << part;
    // No situation is answered with rights on the trainer's file.
    for (std::string_view hole : {"setcap", "cap_sys_ptrace", "chmod", "setuid"}) {
      EXPECT_FALSE(has(advice, hole)) << c.situation << ": advises " << hole;
    }
  }
}

TEST(AccessAdvice, TheFixesComeInTheirOrder) {
  // Launching first, the lowered setting second, the same user last.
  const std::string advice = platform::memory_access_advice(facts_with(1, true, false, false));
  const std::size_t launch = advice.find(kSteam);
  const std::size_t lower = advice.find(kLowerScope);
  const std::size_t user = advice.rfind(kSameUser);
  ASSERT_NE(launch, std::string::npos);
  ASSERT_NE(lower, std::string::npos);
  ASSERT_NE(user, std::string::npos);
  EXPECT_LT(launch, lower);
  EXPECT_LT(lower, user);
}

TEST(AccessAdvice, TheTrainerIsNamedAsItCanBeTyped) {
  struct Case {
    std::string path;
    std::string command;
  };
  const Case cases[] = {
      {"/usr/bin/veldaran3-trainer", "veldaran3-trainer --launch %command%"},
      {"/usr/local/bin/veldaran3-trainer", "veldaran3-trainer --launch %command%"},
      {"/home/li/.local/bin/veldaran3-trainer", "'/home/li/.local/bin/veldaran3-trainer' --launch %command%"},
      {"/home/li lei/it's $HOME/trainer", R"('/home/li lei/it'\''s $HOME/trainer' --launch %command%)"},
      {"/usr/bin/sub/veldaran3-trainer", "'/usr/bin/sub/veldaran3-trainer' --launch %command%"},
      {"/usr/bin/odd name", "'/usr/bin/odd name' --launch %command%"},
  };
  for (const Case& c : cases) {
    AccessFacts facts = facts_with(1, true, false, false);
    facts.trainer_path = c.path;
    EXPECT_TRUE(has(platform::memory_access_advice(facts), c.command)) << c.path;
  }
}

// A child that runs as `user` (when this test runs as root; else as this
// user) and is dumpable or not, as a game that protects itself is not; the
// facts are read about it while it waits.
AccessFacts facts_about_child(uid_t user, bool dumpable) {
  int ready[2];
  if (pipe(ready) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    if (getuid() == 0 && user != 0 && setresuid(user, user, user) != 0) _exit(1);
    // Changing the user clears the flag; it is set afterwards either way.
    prctl(PR_SET_DUMPABLE, dumpable ? 1 : 0);
    char byte = 1;
    (void)!write(ready[1], &byte, 1);
    pause();
    _exit(0);
  }
  char byte = 0;
  AccessFacts facts;
  if (child > 0 && read(ready[0], &byte, 1) == 1) facts = platform::access_facts(static_cast<std::uint32_t>(child));
  if (child > 0) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  close(ready[0]);
  close(ready[1]);
  return facts;
}

TEST(AccessAdvice, FactsAreReadFromTheSystem) {
  // Root's own processes are owned by root anyway: as root, the game runs as
  // another user (nobody), as another user's game would.
  const bool root = getuid() == 0;
  const uid_t game_user = root ? 65534 : getuid();
  for (bool dumpable : {true, false}) {
    SCOPED_TRACE(dumpable ? "dumpable game" : "game that protects itself");
    const AccessFacts facts = facts_about_child(game_user, dumpable);
    EXPECT_EQ(facts.game_user, game_user);
    EXPECT_EQ(facts.same_user, !root);
    EXPECT_EQ(facts.game_protected, !dumpable);
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self);
    ASSERT_GT(length, 0);
    EXPECT_EQ(facts.trainer_path, std::string(self, static_cast<std::size_t>(length)));
    if (std::FILE* scope = std::fopen("/proc/sys/kernel/yama/ptrace_scope", "r")) {
      int value = -1;
      EXPECT_EQ(std::fscanf(scope, "%d", &value), 1);
      std::fclose(scope);
      EXPECT_EQ(facts.yama_scope, value);
    } else {
      EXPECT_FALSE(facts.yama_scope.has_value());
    }
  }
}

}  // namespace
