// SPDX-License-Identifier: GPL-3.0-or-later
// Processes named like the game that are not the player's game, for tests of
// which process the trainer attaches to; and giving up CAP_SYS_PTRACE for a
// while, so that a test running as root is refused another user's process as
// a player's trainer is.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/game_faults/ptrace_capability.h"
#include "tests/support/child_process.h"

namespace trainer_test {

// A process named "Kov3.exe" that is not the player's game and never will
// be: `sleep` started through a link of that name, as the player (a hung
// leftover) or as another user (uid 65534, through setpriv).
class SleepingNamesake {
 public:
  explicit SleepingNamesake(bool another_user) {
    char folder[] = "/tmp/kov3-namesake-XXXXXX";
    if (mkdtemp(folder) == nullptr) return;
    folder_ = folder;
    chmod(folder, 0755);  // the other user runs the link from here
    link_ = folder_ + "/Kov3.exe";
    if (symlink("/bin/sleep", link_.c_str()) != 0) return;
    std::vector<std::string> argv = {link_, "600"};
    if (another_user) argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    child_.start(argv, {.quiet = true});
    // setpriv turns into the sleep: named so once it has.
    for (int i = 0; i < 2000 && !named_as_the_game(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~SleepingNamesake() {
    child_.stop();
    if (!link_.empty()) unlink(link_.c_str());
    if (!folder_.empty()) rmdir(folder_.c_str());
  }
  std::uint32_t pid() const { return static_cast<std::uint32_t>(child_.pid()); }
  bool named_as_the_game() const {
    std::ifstream file("/proc/" + std::to_string(child_.pid()) + "/comm");
    std::string comm;
    return child_.running() && std::getline(file, comm) && comm == "Kov3.exe";
  }

 private:
  std::string folder_;
  std::string link_;
  test_support::Child child_;
};

// Gives up CAP_SYS_PTRACE while it lives.
class WithoutPtraceCapability {
 public:
  WithoutPtraceCapability() : dropped_(trainer_test::set_ptrace_capability(false)) {}
  ~WithoutPtraceCapability() { trainer_test::set_ptrace_capability(true); }
  bool dropped() const { return dropped_; }

 private:
  bool dropped_;
};

}  // namespace trainer_test
