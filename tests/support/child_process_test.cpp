// SPDX-License-Identifier: GPL-3.0-or-later
// The child-process helpers every X test and benchmark stands on: what a
// child is given, what it gives back, and that it ends when asked, even when
// it ignores the polite request.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/child_process.h"

namespace test_support {
namespace {

// Ended and waited for: no child of this id is left to wait for.
bool reaped(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == -1 && errno == ECHILD; }

TEST(ChildProcess, GivesOutputAndExitCodeAndTheEnvironmentAsChanged) {
  setenv("TRAINER_SUPPORT_KEPT", "kept", 1);
  setenv("TRAINER_SUPPORT_REPLACED", "old", 1);
  int status = -2;
  const std::string output =
      output_of({"sh", "-c", "echo \"$TRAINER_SUPPORT_KEPT $TRAINER_SUPPORT_REPLACED $TRAINER_SUPPORT_ADDED\"; exit 3"},
                {.environment = {{"TRAINER_SUPPORT_REPLACED", "new"}, {"TRAINER_SUPPORT_ADDED", "added"}}}, {},
                &status);
  EXPECT_EQ(output, "kept new added\n");
  EXPECT_EQ(status, 3);
  EXPECT_EQ(run({"sh", "-c", "exit 7"}), 7);
  EXPECT_EQ(run({"sh", "-c", "kill -KILL $$"}), -1) << "a child ended by a signal has no exit code";
}

TEST(ChildProcess, AProgramThatIsNotThereDoesNotStart) {
  EXPECT_EQ(start({"trainer-support-no-such-program"}), -1);
  EXPECT_EQ(run({"trainer-support-no-such-program"}), -1);
  EXPECT_THROW(start_or_throw({"trainer-support-no-such-program"}), std::runtime_error);
  int status = 0;
  EXPECT_EQ(output_of({"trainer-support-no-such-program"}, {}, {}, &status), "");
  EXPECT_EQ(status, -1);
  const std::string missing = missing_tools({{"sh", "dash"}, {"trainer-support-no-such-program", "some-package"}});
  EXPECT_EQ(missing.find("sh is not"), std::string::npos) << missing;
  EXPECT_NE(missing.find("trainer-support-no-such-program is not installed (package some-package"),
            std::string::npos)
      << missing;
}

TEST(ChildProcess, OutputFileTakesStandardOutputAndErrorAndInputComesFromTheGivenDescriptor) {
  char folder[] = "/tmp/trainer-support-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string file = std::string(folder) + "/out";
  int input[2];
  ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
  ASSERT_EQ(write(input[1], "typed\n", 6), 6);
  close(input[1]);
  const pid_t pid = start({"sh", "-c", "read line; echo \"out $line\"; echo err >&2"},
                          {.input = input[0], .output_file = file});
  close(input[0]);
  ASSERT_GT(pid, 0);
  int status = -1;
  ASSERT_TRUE(wait_until([&] { return waitpid(pid, &status, WNOHANG) == pid; }, {}));
  EXPECT_EQ(exit_code_of(status), 0);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "out typed\nerr\n");
  unlink(file.c_str());
  rmdir(folder);
}

TEST(ChildProcess, StopEndsAChildThatIgnoresTheRequestAndReapsIt) {
  // The child says it is ready once its handler is set, so the request cannot
  // come before it is ignored. It lives on until this process is gone (a stop
  // that never ends shows as this test's time-out), then ends by itself.
  int ready[2];
  ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
  pid_t pid = start({"sh", "-c", "trap '' TERM; echo ready; while kill -0 $PPID 2>/dev/null; do sleep 1; done"},
                    {.output = ready[1]});
  close(ready[1]);
  ASSERT_GT(pid, 0);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  const pid_t started = pid;
  stop(pid, std::chrono::milliseconds(200));
  EXPECT_EQ(pid, -1);
  EXPECT_TRUE(reaped(started)) << "the child still runs, or was not waited for";
}

TEST(ChildProcess, AChildOfAChildObjectEndsWithIt) {
  pid_t started = -1;
  {
    Child child;
    ASSERT_TRUE(child.start({"sleep", "60"}));
    EXPECT_TRUE(child.running());
    started = child.pid();
  }
  EXPECT_TRUE(reaped(started));
}

}  // namespace
}  // namespace test_support
