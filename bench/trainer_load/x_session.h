// SPDX-License-Identifier: GPL-3.0-or-later
// A private X server (Xvfb) for the whole-program benchmarks, and the few
// things they ask of it through xdotool: find a window by size, click at a
// point of a window, press a key.
#pragma once

#include <string>

#include "tests/support/x_session.h"

namespace trainer_load {

struct WindowPlace {
  unsigned long id = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Starts Xvfb (1280 x 1024) on a display number it picks itself and points
// DISPLAY at it; stops it again when this object goes. Throws when it cannot.
class XSession {
 public:
  XSession();
  const std::string& display() const { return server_.display(); }

 private:
  testx::Xvfb server_;
};

// The mapped window whose title contains `title` and whose size is
// width × height; waits up to `timeout_ms`. Throws when there is none.
WindowPlace wait_for_window(const std::string& title, int width, int height, int timeout_ms = 10000);

// Moves the pointer to (x, y) inside `window` and clicks the left button.
void click(const WindowPlace& window, int x, int y);

// Presses and releases a key (an X key name such as "F1" or "d").
void press_key(const std::string& key);

// Saves the whole screen as an X window dump (for looking into a failed
// drive); false when xwd is not there or fails.
bool save_screen(const std::string& path);

}  // namespace trainer_load
