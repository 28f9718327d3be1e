// SPDX-License-Identifier: GPL-3.0-or-later
// Child processes for tests, benchmarks and their X sessions: started from an
// argument vector (no shell in between), waited for with a limit, ended by
// their own process ids only, and their output captured.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// Whether `program` can be found on PATH (or, with a '/', is executable).
bool have_program(const std::string& program);

// A program the tests need and the package that brings it.
struct Tool {
  const char* program;
  const char* package;
};
// What is missing, as a failure message naming the package ("" when every
// tool is there): a test that cannot run has not passed.
std::string missing_tools(std::initializer_list<Tool> tools);

// How a child starts. By default it has this process's standard streams and
// environment and is ended (SIGTERM) when this process ends, however it ends
// (a failed assertion, a crash, a time-out), so nothing is left behind.
struct StartOptions {
  // Variables set or replaced in the child's environment.
  std::vector<std::pair<std::string, std::string>> environment;
  int input = -1;            // descriptor for standard input; -1: this process's (or /dev/null when quiet)
  int output = -1;           // descriptor for standard output; -1: as below
  std::string output_file;   // standard output and error into this file (made afresh)
  bool quiet = false;        // standard streams not otherwise given go to /dev/null
  bool ends_with_us = true;  // SIGTERM when this process ends
};

// This process's environment as NAME=value entries, with `changes` set or
// replaced and the variables named in `removed` left out.
std::vector<std::string> environment_with(const std::vector<std::pair<std::string, std::string>>& changes,
                                          const std::vector<std::string>& removed = {});
// The argv/envp form of `strings`: pointers into them, then a null pointer.
std::vector<char*> pointers(std::vector<std::string>& strings);

// Starts argv[0] (looked up on PATH); its process id, or -1 when it cannot start.
pid_t start(const std::vector<std::string>& argv, const StartOptions& options = {});
// The same, throwing std::runtime_error when it cannot start.
pid_t start_or_throw(const std::vector<std::string>& argv, const StartOptions& options = {});

// Asks a child to stop (SIGTERM), waits up to `grace`, then SIGKILL, and
// reaps it; `pid` becomes -1. Nothing happens for a pid of 0 or less.
void stop(pid_t& pid, std::chrono::milliseconds grace = std::chrono::seconds(2));

// The exit code of a wait status; -1 when the child ended by a signal.
int exit_code_of(int wait_status);

// A started program; stopped when this goes.
class Child {
 public:
  Child() = default;
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool start(const std::vector<std::string>& argv, const StartOptions& options = {});
  bool running() const;
  void stop();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// Calls `step` (which should process pending events) until `done` is true or
// `limit` passes; returns `done()`. The limit only keeps a broken test from
// hanging: no test asserts on how long anything takes.
bool wait_until(const std::function<bool()>& done, const std::function<void()>& step,
                std::chrono::milliseconds limit = std::chrono::seconds(20),
                std::chrono::milliseconds pause = std::chrono::milliseconds(2));

// Runs a program to its end; its exit code, or -1 when it could not run or
// ended by a signal. With `step`, keeps calling it meanwhile (a client of the
// same X server must go on handling its events while another talks to the
// server). A program that has not ended within a minute is stopped, the
// test's output names it, and the result is -1.
int run(const std::vector<std::string>& argv, const StartOptions& options = {},
        const std::function<void()>& step = {});

// Runs a program to its end and gives what it wrote to standard output; `step`
// as for run. `status` receives its exit code (-1 when it could not run or
// ended by a signal).
std::string output_of(const std::vector<std::string>& argv, const StartOptions& options = {},
                      const std::function<void()>& step = {}, int* status = nullptr);

// Many idle processes that lengthen the system's process list, killed when
// this object goes. Throws when one cannot start.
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

}  // namespace test_support
