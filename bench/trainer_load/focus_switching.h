// SPDX-License-Identifier: GPL-3.0-or-later
// The hot keys under a window manager: openbox started on the benchmark's X
// server, windows made active the way a pager or a taskbar does it (a
// _NET_ACTIVE_WINDOW request to the window manager), and the trainer's CPU
// time while the active window changes between the game's window and another
// program's, ten times a second.
#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <string>

#include "tests/support/x_session.h"

namespace trainer_load {

class WindowManager {
 public:
  // Starts openbox and waits until it names its check window on the root.
  // Throws when it cannot start.
  WindowManager();
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // Asks the window manager to make `window` active and waits until it has.
  void activate(xcb_window_t window);

 private:
  xcb_window_t active_window();

  testx::Child openbox_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_atom_t active_atom_ = 0;
};

struct FocusCpu {
  double still_percent = 0;     // the trainer's CPU, % of one core, with the active window unchanged
  double switching_percent = 0; // the same while the active window changes ten times a second
  int switches = 0;
};

// `seconds` of each, still first; the windows take turns being active.
FocusCpu measure_focus_cpu(WindowManager& window_manager, pid_t trainer, xcb_window_t game_window,
                           xcb_window_t other_window, int seconds);

}  // namespace trainer_load
