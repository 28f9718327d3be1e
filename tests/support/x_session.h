// SPDX-License-Identifier: GPL-3.0-or-later
// A private X session for tests and benchmarks: Xvfb started with -displayfd
// (the server picks a free display and tells us its number) and -noreset,
// the window manager (openbox), the tray host (trayer), and the X tools
// (xdotool) run on it. Only processes started here are ended here, each by
// its own process id.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace testx {

using test_support::Child;
using test_support::have_program;

// Options that start a program on `display` (DISPLAY set to it).
test_support::StartOptions on_display(const std::string& display);

// Runs a program on `display` to its end; returns its exit code, or -1 when it could not run.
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
  // Starts the server with one screen of `screen` (width x height x depth);
  // false (with `error()` saying why) when it cannot. Quiet: what the server
  // writes goes to /dev/null. `options` go to the server as they are (such as
  // "-extension", "X-Resource" for a server without that extension).
  bool start(const std::string& screen = "1024x768x24", bool quiet = false,
             const std::vector<std::string>& options = {});
  const std::string& display() const { return display_; }
  const std::string& error() const { return error_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string error_;
};

// Starts openbox on `display` until it names itself on the root window (a
// window manager may give up on a server that is still setting up: it is
// started again then). False, with `error`, when it does not take over.
bool start_window_manager(Child& window_manager, const std::string& display, std::string& error,
                          bool quiet = false);

// Starts trayer as the tray host at the screen's top left, 120 x 32 pixels.
bool start_tray_host(Child& trayer, const std::string& display);
// The same, waiting until its panel shows and starting it again when it gave
// up at once. False, with `error`, when it does not come up.
bool start_tray_host_and_wait(Child& trayer, const std::string& display, std::string& error);

// Calls `step` (which should process pending events) until `done` is true or
// a generous safety limit passes; returns `done()`. The limit only keeps a
// broken test from hanging: no test asserts on how long anything takes.
bool wait_until(const std::function<bool()>& done, const std::function<void()>& step);

}  // namespace testx
