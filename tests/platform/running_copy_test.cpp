// SPDX-License-Identifier: GPL-3.0-or-later
// One running copy per user and display: the names displays are told apart
// by, a second claim that finds the first and is heard by it, a name that
// goes with a process however it ends, and the wait of a trainer whose
// windows are gone for its game or a later start.
#include "platform/running_copy.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

using platform::RunningCopyClaim;
using Outcome = RunningCopyClaim::Outcome;
using namespace std::chrono_literals;

// A name of this test process alone, so that tests running side by side
// (and a trainer on the machine) never meet.
// Made once, so that a forked child uses its parent's.
const std::string& program() {
  static const std::string name = "running-copy-test-" + std::to_string(getpid());
  return name;
}

TEST(RunningCopy, DisplaysAreToldApartAsXNamesThem) {
  struct Case {
    const char* display;
    std::optional<std::string> key;
  };
  const Case cases[] = {
      {":0", ":0"},
      {":0.0", ":0"},
      {":0.1", ":0"},
      {"unix:0", ":0"},
      {":00", ":0"},
      {":12", ":12"},
      {"localhost:10.0", "localhost:10"},
      {"host.example:1", "host.example:1"},
      {"", std::nullopt},
      {"0", std::nullopt},
      {":", std::nullopt},
      {":x", std::nullopt},
      {":0.x", std::nullopt},
      {":1234567890", std::nullopt},
      {"a\nb:0", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("DISPLAY=\"") + c.display + "\"");
    EXPECT_EQ(platform::display_key(c.display), c.key);
  }
}

TEST(RunningCopy, ASecondClaimFindsTheFirstAndIsHeardByIt) {
  RunningCopyClaim first = platform::claim_running_copy(program(), ":7");
  ASSERT_EQ(first.outcome, Outcome::held_here) << first.reason;
  // The same display written another way is the same display.
  RunningCopyClaim second = platform::claim_running_copy(program(), "unix:7.0");
  ASSERT_EQ(second.outcome, Outcome::running_elsewhere) << second.reason;
  EXPECT_EQ(second.other, getpid());
  ASSERT_TRUE(second.request);
  EXPECT_TRUE(first.lock->answer_start()) << "the second claim's connection is no request";
  EXPECT_TRUE(second.request->heard(10s));
  EXPECT_FALSE(first.lock->answer_start()) << "an answer with nobody asking";

  // Another display is another name.
  RunningCopyClaim elsewhere = platform::claim_running_copy(program(), ":8");
  EXPECT_EQ(elsewhere.outcome, Outcome::held_here) << elsewhere.reason;

  // A copy that does not answer is not taken for one that did.
  RunningCopyClaim unanswered = platform::claim_running_copy(program(), ":7");
  ASSERT_EQ(unanswered.outcome, Outcome::running_elsewhere);
  EXPECT_FALSE(unanswered.request->heard(100ms));
}

TEST(RunningCopy, TheNameGoesWithAKilledCopy) {
  program();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t copy = fork();
  ASSERT_GE(copy, 0);
  if (copy == 0) {
    RunningCopyClaim held = platform::claim_running_copy(program(), ":9");
    const char word = held.outcome == Outcome::held_here ? 'y' : 'n';
    if (write(ready[1], &word, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char word = 0;
  ASSERT_EQ(read(ready[0], &word, 1), 1);
  close(ready[0]);
  ASSERT_EQ(word, 'y') << "the child could not take the name";
  EXPECT_EQ(platform::claim_running_copy(program(), ":9").outcome, Outcome::running_elsewhere);
  ASSERT_EQ(kill(copy, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(copy, &status, 0), copy);
  RunningCopyClaim after = platform::claim_running_copy(program(), ":9");
  EXPECT_EQ(after.outcome, Outcome::held_here) << "a killed copy left its name behind: " << after.reason;
}

TEST(RunningCopy, AWaitingCopyHearsAStartOrTheEndOfItsChild) {
  RunningCopyClaim held = platform::claim_running_copy(program(), ":5");
  ASSERT_EQ(held.outcome, Outcome::held_here) << held.reason;
  int hold[2];
  ASSERT_EQ(pipe(hold), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(hold[1]);
    char ignored;
    // Until the test lets go.
    _exit(read(hold[0], &ignored, 1) == 0 ? 3 : 1);
  }
  close(hold[0]);
  RunningCopyClaim start = platform::claim_running_copy(program(), ":5");
  ASSERT_EQ(start.outcome, Outcome::running_elsewhere);
  EXPECT_EQ(platform::wait_for_child_or_start(child, held.lock.get()), platform::WaitOutcome::start_asked);
  EXPECT_TRUE(start.request->heard(10s));

  close(hold[1]);  // the child ends
  EXPECT_EQ(platform::wait_for_child_or_start(child, held.lock.get()), platform::WaitOutcome::child_ended);
  // Not reaped by the wait: its status is still there for the caller.
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
  // A child reaped already has ended too.
  EXPECT_EQ(platform::wait_for_child_or_start(child, held.lock.get()), platform::WaitOutcome::child_ended);
}

}  // namespace
