// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/trainer_load/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "bench/trainer_load/child_process.h"

extern char** environ;

namespace trainer_load {
namespace {

void pause_ms(int milliseconds) {
  const timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
  nanosleep(&pause, nullptr);
}

// The fields of `xdotool getwindowgeometry --shell`.
WindowPlace read_geometry(unsigned long id) {
  WindowPlace place;
  place.id = id;
  std::istringstream lines(run_and_capture({"xdotool", "getwindowgeometry", "--shell", std::to_string(id)}));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = line.substr(0, equals);
    const int value = std::atoi(line.c_str() + equals + 1);
    if (name == "X") place.x = value;
    if (name == "Y") place.y = value;
    if (name == "WIDTH") place.width = value;
    if (name == "HEIGHT") place.height = value;
  }
  return place;
}

}  // namespace

XSession::XSession() {
  // Xvfb writes the display number it chose to the descriptor named by
  // -displayfd once it accepts connections.
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  constexpr int kReadyFd = 3;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ready[1], kReadyFd);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> words = {"Xvfb", "-displayfd", std::to_string(kReadyFd), "-screen", "0", "1280x1024x24",
                                    "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ready[1]);
  if (spawned != 0) {
    close(ready[0]);
    throw std::runtime_error(std::string("cannot start Xvfb: ") + std::strerror(spawned));
  }
  std::string number;
  pollfd wait{ready[0], POLLIN, 0};
  while (poll(&wait, 1, 20000) > 0) {
    char c = 0;
    if (read(ready[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(ready[0]);
  if (number.empty()) {
    stop_child(server_);
    throw std::runtime_error("Xvfb did not report its display");
  }
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);
}

XSession::~XSession() { stop_child(server_); }

WindowPlace wait_for_window(const std::string& title, int width, int height, int timeout_ms) {
  for (int waited = 0; waited <= timeout_ms; waited += 100) {
    std::istringstream ids(run_and_capture({"xdotool", "search", "--onlyvisible", "--name", title}));
    for (unsigned long id = 0; ids >> id;) {
      const WindowPlace place = read_geometry(id);
      if (place.width == width && place.height == height) return place;
    }
    pause_ms(100);
  }
  throw std::runtime_error("no window \"" + title + "\" of " + std::to_string(width) + "x" + std::to_string(height) +
                           " appeared");
}

void click(const WindowPlace& window, int x, int y) {
  run_and_capture({"xdotool", "mousemove", std::to_string(window.x + x), std::to_string(window.y + y), "click", "1"});
}

void press_key(const std::string& key) { run_and_capture({"xdotool", "key", key}); }

bool save_screen(const std::string& path) {
  try {
    int status = -1;
    run_and_capture({"xwd", "-root", "-silent", "-out", path}, &status);
    return status == 0;
  } catch (const std::runtime_error&) {
    return false;  // xwd (x11-apps) is a help for looking into a failure, not a need
  }
}

}  // namespace trainer_load
