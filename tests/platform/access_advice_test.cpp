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

#include "platform/access_advice.h"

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

constexpr std::string_view kGrant = "sudo setcap cap_sys_ptrace=ep '/usr/bin/veldaran3-trainer'";
constexpr std::string_view kLowerScope = "sudo sysctl kernel.yama.ptrace_scope=0";
constexpr std::string_view kOtherUser = "另一个用户（用户编号 1001）";
constexpr std::string_view kReboot = "重启电脑之前无法更改";
constexpr std::string_view kPolicy = "AppArmor";

TEST(AccessAdvice, EachSituationGetsTheFixThatWorksInIt) {
  struct Case {
    const char* situation;
    AccessFacts facts;
    std::vector<std::string_view> present;
    std::vector<std::string_view> absent;
  };
  const Case cases[] = {
      {"children only (the usual default)", facts_with(1, true, false, false), {kGrant, kLowerScope},
       {kOtherUser, kReboot, kPolicy}},
      {"administrators only", facts_with(2, true, false, false), {kGrant}, {kLowerScope, kReboot}},
      {"nobody until reboot", facts_with(3, true, false, false), {kReboot, kGrant}, {kLowerScope}},
      {"nobody, whatever else", facts_with(3, false, true, true), {kReboot}, {kOtherUser, kPolicy}},
      {"another user's game", facts_with(0, false, false, false), {kOtherUser, kGrant}, {kLowerScope}},
      {"another user's game, scope 1", facts_with(1, false, false, false), {kOtherUser, kGrant}, {kLowerScope}},
      // A game that protects itself is out of reach of the scope setting.
      {"a protected game", facts_with(1, true, false, true), {kGrant}, {kLowerScope, kOtherUser}},
      {"no Yama at all", facts_with(std::nullopt, true, false, true), {kGrant}, {kLowerScope}},
      {"the right is there already", facts_with(1, false, true, false), {kPolicy}, {kGrant, kLowerScope}},
  };
  for (const Case& c : cases) {
    const std::string advice = platform::memory_access_advice(c.facts);
    EXPECT_TRUE(has(advice, "系统不允许它读写游戏的内存")) << c.situation;
    for (std::string_view part : c.present) EXPECT_TRUE(has(advice, part)) << c.situation << ": lacks " << part;
    for (std::string_view part : c.absent) EXPECT_FALSE(has(advice, part)) << c.situation << ": has " << part;
  }
}

TEST(AccessAdvice, ThePathIsQuotedSoTheCommandCanBeCopied) {
  AccessFacts facts = facts_with(2, true, false, false);
  facts.trainer_path = "/home/li lei/it's $HOME/trainer";
  EXPECT_TRUE(has(platform::memory_access_advice(facts),
                  R"(sudo setcap cap_sys_ptrace=ep '/home/li lei/it'\''s $HOME/trainer')"));
}

TEST(AccessAdvice, FactsAreReadFromTheSystem) {
  // A child of the same user that makes itself not dumpable, as a game that
  // protects itself does.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    prctl(PR_SET_DUMPABLE, 0);
    char byte = 1;
    (void)!write(ready[1], &byte, 1);
    pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  const AccessFacts facts = platform::access_facts(static_cast<std::uint32_t>(child));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);

  EXPECT_TRUE(facts.same_user);
  EXPECT_EQ(facts.game_user, getuid());
  // Root's own processes are owned by root anyway; the mark only tells for others.
  EXPECT_EQ(facts.game_protected, getuid() != 0);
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

}  // namespace
