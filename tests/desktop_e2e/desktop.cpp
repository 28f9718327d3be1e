// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/desktop_e2e/desktop.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace desktop {
namespace {

// Finds "name=" and parses the digits after it, giving 0 when the name is absent. For example,
// field("X=12\nY=40\n", "Y") gives 40.
int field(const std::string& text, const std::string& name) {
  const std::size_t at = text.find(name + "=");
  if (at == std::string::npos) return 0;
  return std::atoi(text.c_str() + at + name.size() + 1);
}

// Reads whitespace-separated numbers until the first token that is not a number.
std::vector<unsigned long> numbers(const std::string& text) {
  std::vector<unsigned long> result;
  std::istringstream in(text);
  unsigned long n;
  while (in >> n) result.push_back(n);
  return result;
}

// The four fixed window sizes; windows of any other size are prompts or the tray icon.
bool known_size(Size s) {
  return s == kStartWindow || s == kMainWindow || s == kInstructionsWindow || s == kAboutWindow;
}

}  // namespace

// Polls every 20 ms until `done` is true or the limit passes.
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return test_support::wait_until(done, {}, limit, std::chrono::milliseconds(20));
}

// A non-empty TRAINER_BINARY in the environment wins over the path set by the build.
std::string trainer_binary() {
  if (const char* path = std::getenv("TRAINER_BINARY"); path != nullptr && *path != '\0') return path;
  return TRAINER_BINARY_PATH;
}

// Ends only a trainer that has not yet been reaped. It sends SIGTERM, waits up to 20 s, then sends
// SIGKILL and waits without a limit so that no zombie stays behind.
Desktop::~Desktop() {
  if (trainer_ > 0 && !exit_code_) {
    kill(trainer_, SIGTERM);
    int status = 0;
    if (!test_support::wait_until([&] { return waitpid(trainer_, &status, WNOHANG) == trainer_; }, {},
                                  std::chrono::seconds(20))) {
      std::fprintf(stderr, "desktop: the trainer (process %d) still runs 20 s after SIGTERM; killing it\n",
                   static_cast<int>(trainer_));
      kill(trainer_, SIGKILL);
      waitpid(trainer_, &status, 0);
    }
  }
  // Closing the write end gives the trainer's standard input end of file.
  if (trainer_input_ >= 0) close(trainer_input_);
  trayer_.stop();
  window_manager_.stop();
  // Removes the three files this fixture makes and then the folder; rmdir fails if any other file
  // remains.
  if (!folder_.empty()) {
    unlink((folder_ + "/xdg-open").c_str());
    unlink((folder_ + "/browser-calls").c_str());
    unlink((folder_ + "/trainer-output").c_str());
    rmdir(folder_.c_str());
  }
}

// The steps run in order: check tools, make the folder, write the script, start the server, wait
// until it answers, then start the window manager and the tray host. A failed step returns false
// with `error` set.
bool Desktop::start(std::string& error, bool tray, bool window_manager) {
  // A missing tool fails the test: a desktop test that cannot run has not passed.
  error = test_support::missing_tools({{"Xvfb", "xvfb"},
                                       {"xdotool", "xdotool"},
                                       {"import", "imagemagick"},
                                       {"trayer", "trayer"},
                                       {"openbox", "openbox"}});
  if (!error.empty()) return false;
  // mkdtemp replaces the X characters in place with a unique name.
  char folder[] = "/tmp/trainer-desktop-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    error = "no temporary folder";
    return false;
  }
  folder_ = folder;
  // A browser stand-in that only records what it was asked to open.
  const std::string script = folder_ + "/xdg-open";
  {
    std::ofstream out(script);
    // Each call appends its arguments, joined by spaces, as one line to browser-calls, which
    // browser_calls() reads back.
    out << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"" << folder_ << "/browser-calls\"\n";
  }
  // Made executable so the trainer finds it as xdg-open; trainer_options() puts this folder first
  // on PATH.
  chmod(script.c_str(), 0755);
  if (!server_.start()) {
    error = server_.error();
    return false;
  }
  // The server may still be setting up when it reports its number; a first
  // client that gives up at once (trayer does) is started again.
  if (!wait_until([&] { return !testx::output_of({"xdotool", "getmouselocation"}, display()).empty(); })) {
    error = "the X server " + display() + " does not answer";
    return false;
  }
  if (window_manager && !testx::start_window_manager(window_manager_, display(), error)) return false;
  // Without `tray` this returns true without starting a tray host.
  return !tray || testx::start_tray_host_and_wait(trayer_, display(), error);
}

void Desktop::kill_display() {
  // Ended, not killed: a server that dies on SIGKILL leaves its lock file and
  // socket behind, and the next private server may race over that display.
  // Its clients see the same lost connection either way.
  if (server_.pid() > 0) kill(server_.pid(), SIGTERM);
}

bool Desktop::start_tray(std::string& error) { return testx::start_tray_host_and_wait(trayer_, display(), error); }

// If PATH is unset, /usr/bin:/bin follows the folder instead.
test_support::StartOptions Desktop::trainer_options() const {
  const char* path = std::getenv("PATH");
  return test_support::StartOptions{.environment = {{"DISPLAY", server_.display()},
                                                    {"PATH", folder_ + ":" + (path ? path : "/usr/bin:/bin")},
                                                    {"ALSOFT_DRIVERS", "null"},
                                                    {"QT_QPA_PLATFORM", "xcb"}}};
}

bool Desktop::start_trainer(const std::vector<std::string>& arguments,
                            const std::vector<std::pair<std::string, std::string>>& environment,
                            const std::string& starter) {
  test_support::StartOptions options = trainer_options();
  options.output_file = folder_ + "/trainer-output";
  // No signal from us when this process ends: the fixture ends the trainer
  // itself, and how the trainer ends is what several tests check.
  options.ends_with_us = false;
  options.environment.insert(options.environment.end(), environment.begin(), environment.end());
  std::vector<std::string> argv{trainer_binary()};
  // A starter goes in front of the binary. For example, starter "s" with arguments {"-a"} gives
  // argv {"s", binary, "-a"}.
  if (!starter.empty()) argv.insert(argv.begin(), starter);
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // Closes the previous trainer's write end, so that trainer sees end of input.
  if (trainer_input_ >= 0) close(trainer_input_);
  int input[2];
  // O_CLOEXEC keeps both ends out of any program started later; the read end reaches the trainer
  // only through options.input.
  if (pipe2(input, O_CLOEXEC) != 0) return false;
  trainer_input_ = input[1];
  options.input = input[0];
  trainer_ = test_support::start(argv, options);
  // Once started, only the trainer holds the read end.
  close(input[0]);
  // Reset so that trainer_running() checks the new process instead of reporting the old exit.
  exit_code_.reset();
  return trainer_ > 0;
}

// Reaps the process once and keeps the result; later calls return false without calling waitpid
// again. Death by a signal is stored as 128 plus the signal number, so SIGTERM (15) gives 143.
bool Desktop::trainer_running() {
  if (trainer_ <= 0 || exit_code_) return false;
  int status = 0;
  if (waitpid(trainer_, &status, WNOHANG) == 0) return true;
  wait_status_ = status;
  exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return false;
}

// A code of 128 or more is treated as death by a signal and gives nothing.
std::optional<int> Desktop::wait_for_trainer_exit() {
  wait_until([&] { return !trainer_running(); });
  if (!exit_code_ || *exit_code_ >= 128) return std::nullopt;
  return exit_code_;
}

// Gives the raw wait status so a test can tell an exit from a signal.
std::optional<int> Desktop::wait_for_trainer_end() {
  wait_until([&] { return !trainer_running(); });
  if (!exit_code_) return std::nullopt;
  return wait_status_;
}

std::string Desktop::trainer_output() const {
  std::ifstream in(folder_ + "/trainer-output");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Its output goes to a separate file, which is removed afterwards so that the destructor's rmdir
// can succeed.
std::optional<int> Desktop::run_another_trainer(std::string* output) {
  test_support::StartOptions options = trainer_options();
  const std::string file = folder_ + "/another-trainer-output";
  options.output_file = file;
  // With a step, the wait has a limit: a start that hangs is stopped.
  const int code = test_support::run({trainer_binary()}, options, [] {});
  if (output != nullptr) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    *output = text.str();
  }
  unlink(file.c_str());
  // A negative code from run() means no exit code, and gives nothing.
  if (code < 0) return std::nullopt;
  return code;
}

// Without a WIDTH= line the window has gone or cannot be read, and nothing is returned.
std::optional<Window> Desktop::geometry_of(unsigned long id) {
  const std::string info = testx::output_of({"xdotool", "getwindowgeometry", "--shell", std::to_string(id)}, display());
  if (info.find("WIDTH=") == std::string::npos) return std::nullopt;
  Window w;
  w.id = id;
  w.x = field(info, "X");
  w.y = field(info, "Y");
  w.width = field(info, "WIDTH");
  w.height = field(info, "HEIGHT");
  w.name = testx::output_of({"xdotool", "getwindowname", std::to_string(id)}, display());
  while (!w.name.empty() && w.name.back() == '\n') w.name.pop_back();
  return w;
}

// Searches the windows of the process set by look_at_windows_of() if one is set, otherwise those
// of the trainer started here. Ids whose geometry can no longer be read are skipped.
std::vector<Window> Desktop::windows() {
  std::vector<Window> result;
  const pid_t owner = windows_owner_ > 0 ? windows_owner_ : trainer_;
  if (owner <= 0) return result;
  const std::string ids =
      testx::output_of({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(owner)}, display());
  for (unsigned long id : numbers(ids)) {
    if (auto w = geometry_of(id)) result.push_back(*w);
  }
  return result;
}

// Returns the first window whose width and height both match exactly.
std::optional<Window> Desktop::find(Size size) {
  for (const Window& w : windows()) {
    if (w.size() == size) return w;
  }
  return std::nullopt;
}

std::optional<Window> Desktop::wait_for(Size size) {
  std::optional<Window> found;
  wait_until([&] { return (found = find(size)).has_value(); });
  return found;
}

bool Desktop::wait_until_gone(Size size) {
  return wait_until([&] { return !find(size).has_value(); });
}

bool Desktop::prompt_showing() {
  for (const Window& w : windows()) {
    // The tray icon sits inside the tray host at the screen's top left.
    if (!known_size(w.size()) && w.width > 100) return true;
  }
  return false;
}

// Waits for a window of no known size that is wider than 100; if several match, the last one
// listed is kept.
std::optional<Window> Desktop::wait_for_prompt() {
  std::optional<Window> found;
  wait_until([&] {
    for (const Window& w : windows()) {
      if (!known_size(w.size()) && w.width > 100) found = w;
    }
    return found.has_value();
  });
  return found;
}

// A window of at most 64 by 64 lying within the screen's top 32 rows is taken as the tray icon.
std::optional<Window> Desktop::wait_for_tray_icon() {
  std::optional<Window> found;
  wait_until([&] {
    for (const Window& w : windows()) {
      if (w.width <= 64 && w.height <= 64 && w.y < 32) found = w;
    }
    return found.has_value();
  });
  return found;
}

// Returns xdotool's exit code.
int Desktop::xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return testx::run(argv, display());
}

void Desktop::park_pointer() {
  // xdotool's --sync waits for a motion that never comes when the pointer is
  // already there, so the pointer's place is asked for instead.
  xdotool({"mousemove", "1023", "767"});
  wait_until([&] {
    const std::string where = testx::output_of({"xdotool", "getmouselocation", "--shell"}, display());
    return field(where, "X") == 1023 && field(where, "Y") == 767;
  });
}

// The coordinates are relative to the window's origin. For example, a window at (100, 50) and a
// click at (10, 5) press at (110, 55).
void Desktop::click(const Window& window, int x, int y) {
  xdotool({"mousemove", "--sync", std::to_string(window.x + x), std::to_string(window.y + y)});
  xdotool({"click", "1"});
  park_pointer();
}

// For dx = 40 the pointer passes through from_x + 20 before reaching from_x + 40.
void Desktop::drag(const Window& window, int x, int y, int dx, int dy) {
  const int from_x = window.x + x, from_y = window.y + y;
  xdotool({"mousemove", "--sync", std::to_string(from_x), std::to_string(from_y)});
  xdotool({"mousedown", "1"});
  // Two steps, as a hand would move, so the window sees motion while pressed.
  xdotool({"mousemove", "--sync", std::to_string(from_x + dx / 2), std::to_string(from_y + dy / 2)});
  xdotool({"mousemove", "--sync", std::to_string(from_x + dx), std::to_string(from_y + dy)});
  xdotool({"mouseup", "1"});
  park_pointer();
}

void Desktop::key(const std::string& name) { xdotool({"key", name}); }

void Desktop::focus(const Window& window) { xdotool({"windowfocus", "--sync", std::to_string(window.id)}); }

// Gives an empty list while xdg-open has never been called, because the file does not exist yet.
std::vector<std::string> Desktop::browser_calls() const {
  std::vector<std::string> calls;
  std::ifstream in(folder_ + "/browser-calls");
  std::string line;
  while (std::getline(in, line)) calls.push_back(line);
  return calls;
}

// Removes any old file first, so the readability check cannot be passed by an earlier capture.
bool Desktop::screenshot(const Window& window, const std::string& path) {
  unlink(path.c_str());
  return testx::run({"import", "-window", std::to_string(window.id), "png:" + path}, display()) == 0 &&
         access(path.c_str(), R_OK) == 0;
}

}  // namespace desktop
