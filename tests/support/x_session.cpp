// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/x_session.h"

#include <fcntl.h>
#include <unistd.h>

namespace testx {

test_support::StartOptions on_display(const std::string& display) {
  return {.environment = {{"DISPLAY", display}}};
}

int run(const std::vector<std::string>& argv, const std::string& display) {
  return test_support::run(argv, on_display(display));
}

int run_while(const std::vector<std::string>& argv, const std::string& display,
              const std::function<void()>& step) {
  return test_support::run(argv, on_display(display), step);
}

std::string output_of(const std::vector<std::string>& argv, const std::string& display,
                      const std::function<void()>& step) {
  return test_support::output_of(argv, on_display(display), step);
}

Xvfb::~Xvfb() { test_support::stop(pid_); }

bool Xvfb::start(const std::string& screen, bool quiet, const std::vector<std::string>& options) {
  if (!have_program("Xvfb")) {
    error_ = "Xvfb is not installed (tools/setup.sh installs it)";
    return false;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    error_ = "no pipe";
    return false;
  }
  // The read end must not reach the server; the write end must.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  // -noreset: by default the server starts over whenever its last client
  // leaves, and refuses connections meanwhile; a test's tools come and go,
  // and the trainer started right after one of them would find no display.
  std::vector<std::string> command{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                                    "-nolisten", "tcp", "-noreset"};
  command.insert(command.end(), options.begin(), options.end());
  pid_ = test_support::start(command, {.quiet = quiet});
  close(fds[1]);
  std::string number;
  if (pid_ > 0) {
    // The server writes the display number and a newline once it accepts
    // connections; it closes the pipe without writing if it fails.
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
  }
  close(fds[0]);
  if (number.empty()) {
    error_ = "Xvfb did not start";
    test_support::stop(pid_);
    return false;
  }
  display_ = ":" + number;
  return true;
}

bool start_window_manager(Child& window_manager, const std::string& display, std::string& error, bool quiet) {
  test_support::StartOptions options = on_display(display);
  options.quiet = quiet;
  for (int attempt = 0; attempt < 5; ++attempt) {
    window_manager.stop();
    if (!window_manager.start({"openbox", "--sm-disable"}, options)) break;
    // Openbox has taken over once it names itself on the root window.
    const bool managing =
        test_support::wait_until(
            [&] {
              return !window_manager.running() ||
                     output_of({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, display).find("window id") !=
                         std::string::npos;
            },
            {}, std::chrono::seconds(30), std::chrono::milliseconds(20)) &&
        window_manager.running();
    if (managing) return true;
  }
  error = "openbox did not start on " + display;
  return false;
}

bool start_tray_host(Child& trayer, const std::string& display) {
  return trayer.start({"trayer", "--edge", "top", "--align", "left", "--widthtype", "pixel", "--width", "120",
                       "--heighttype", "pixel", "--height", "32"},
                      on_display(display));
}

bool start_tray_host_and_wait(Child& trayer, const std::string& display, std::string& error) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    trayer.stop();
    if (!start_tray_host(trayer, display)) break;
    const bool panel_up = test_support::wait_until(
        [&] {
          if (!trayer.running()) return true;
          return !output_of({"xdotool", "search", "--onlyvisible", "--class", "trayer"}, display).empty();
        },
        {}, std::chrono::seconds(30), std::chrono::milliseconds(20));
    if (panel_up && trayer.running()) return true;
  }
  error = "trayer did not start on " + display;
  return false;
}

bool wait_until(const std::function<bool()>& done, const std::function<void()>& step) {
  return test_support::wait_until(done, step);
}

}  // namespace testx
