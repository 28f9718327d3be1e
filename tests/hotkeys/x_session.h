// SPDX-License-Identifier: GPL-3.0-or-later
// A private X server for tests: Xvfb started with -displayfd (the server picks
// a free display and tells us its number), and small helpers to run the X
// tools (xdotool, trayer) on it. Only processes started here are ended here,
// each by its own process id.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace testx {

// Whether `program` can be found on PATH.
bool have_program(const std::string& program);

// A started program; ended (SIGTERM, then waited for) when this goes.
class Child {
 public:
  Child() = default;
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Starts argv[0] (searched on PATH) with DISPLAY set to `display`.
  bool start(const std::vector<std::string>& argv, const std::string& display);
  bool running() const;
  void stop();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// Runs a program to its end; returns its exit code, or -1 when it could not run.
int run(const std::vector<std::string>& argv, const std::string& display);
// Runs a program to its end while calling `step` (to keep handling events).
int run_while(const std::vector<std::string>& argv, const std::string& display,
              const std::function<void()>& step);
// Runs a program and gives what it wrote to standard output. With `step`,
// keeps calling it meanwhile: a client of the same X server must go on handling
// its events while another client talks to the server.
std::string output_of(const std::vector<std::string>& argv, const std::string& display,
                      const std::function<void()>& step = {});

class Xvfb {
 public:
  ~Xvfb();
  // Starts the server; false (with `error()` saying why) when it cannot.
  bool start();
  const std::string& display() const { return display_; }
  const std::string& error() const { return error_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string error_;
};

// Calls `step` (which should process pending events) until `done` is true or
// a generous safety limit passes; returns `done()`. The limit only keeps a
// broken test from hanging: no test asserts on how long anything takes.
bool wait_until(const std::function<bool()>& done, const std::function<void()>& step);

}  // namespace testx
