// SPDX-License-Identifier: GPL-3.0-or-later
// Child processes of the whole-program benchmarks, started from an argument
// vector (no shell in between) and ended by their own process ids only.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace trainer_load {

// Starts `argv[0]` (looked up on PATH) with the given arguments; its standard
// output and error go to /dev/null. Throws std::runtime_error when it cannot start.
pid_t start_quietly(const std::vector<std::string>& argv);

// Runs a command to its end and gives its standard output; throws when it
// cannot start. `status` receives the exit status (-1 when it did not exit).
std::string run_and_capture(const std::vector<std::string>& argv, int* status = nullptr);

// Asks a child to stop (SIGTERM), waits up to `grace_ms`, then SIGKILL, and reaps it.
void stop_child(pid_t pid, int grace_ms = 2000);

// Many idle processes that lengthen the system's process list, ended when
// this object goes.
class Sleepers {
 public:
  explicit Sleepers(int count);
  ~Sleepers();
  Sleepers(const Sleepers&) = delete;
  Sleepers& operator=(const Sleepers&) = delete;
  int count() const { return static_cast<int>(pids_.size()); }

 private:
  void end_all();
  std::vector<pid_t> pids_;
};

// Number of processes the system lists now (the folders of /proc named by a number).
int process_count();

}  // namespace trainer_load
