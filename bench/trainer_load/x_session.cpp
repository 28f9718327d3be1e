// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/trainer_load/x_session.h"

#include <time.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "tests/support/child_process.h"

namespace trainer_load {
namespace {

// Sleeps at least the given time on a best effort; the polling in wait_for_window uses it for its
// 100 ms steps.
void pause_ms(int milliseconds) {
  // Splits the milliseconds into whole seconds and the nanosecond rest: 1250 gives {1, 250000000},
  // as nanosleep needs the nanosecond field below one second.
  const timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
  nanosleep(&pause, nullptr);
}

// What an X tool writes; the tools are quiet otherwise.
std::string output_of(const std::vector<std::string>& argv, int* status = nullptr) {
  return test_support::output_of(argv, {.quiet = true}, {}, status);
}

// The fields of `xdotool getwindowgeometry --shell`.
WindowPlace read_geometry(unsigned long id) {
  WindowPlace place;
  place.id = id;
  std::istringstream lines(output_of({"xdotool", "getwindowgeometry", "--shell", std::to_string(id)}));
  // Each `NAME=value` line sets one field: "WIDTH=640" sets width to 640. Lines without '=' and
  // unknown names are skipped, and atoi gives 0 for a value it cannot read, so a field that is
  // absent or unreadable stays 0.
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
  // The screen is fixed at 1280x1024 with 24-bit depth; on failure the constructor throws the
  // server's error text before DISPLAY is touched.
  if (!server_.start("1280x1024x24", /*quiet=*/true)) throw std::runtime_error(server_.error());
  // Overwrites DISPLAY in the process environment so that every tool started afterwards (xdotool,
  // xwd) talks to this server.
  setenv("DISPLAY", server_.display().c_str(), 1);
}

WindowPlace wait_for_window(const std::string& title, int width, int height, int timeout_ms) {
  // Polls every 100 ms: with the default 10000 it searches 101 times (waited 0 through 10000), and
  // each round also spends the tools' own run time.
  for (int waited = 0; waited <= timeout_ms; waited += 100) {
    std::istringstream ids(output_of({"xdotool", "search", "--onlyvisible", "--name", title}));
    // Several windows can match the title; the first one of exactly the asked size is returned, so
    // same-named windows of another size are passed over.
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
  // The point is relative to the window's top-left corner as read when it was found, so it is
  // turned into screen coordinates by adding that corner.
  output_of({"xdotool", "mousemove", std::to_string(window.x + x), std::to_string(window.y + y), "click", "1"});
}

void press_key(const std::string& key) { output_of({"xdotool", "key", key}); }

bool save_screen(const std::string& path) {
  // xwd (x11-apps) is a help for looking into a failure, not a need: its
  // absence only gives false.
  int status = -1;
  output_of({"xwd", "-root", "-silent", "-out", path}, &status);
  // Only a zero exit status counts as a saved screen.
  return status == 0;
}

}  // namespace trainer_load
