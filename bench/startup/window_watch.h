// SPDX-License-Identifier: GPL-3.0-or-later
// Watches the X server from outside for a program's first top-level window:
// its MapNotify on the root window, then its pixels at sample points until
// they show the picture. Nothing inside the watched program takes part.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <functional>
#include <vector>

#include "bench/startup/picture_samples.h"

namespace startup_bench {

using Clock = std::chrono::steady_clock;  // CLOCK_MONOTONIC

class WindowWatch {
 public:
  // Connects to the display in DISPLAY and asks for the root's
  // SubstructureNotify events; throws std::runtime_error when it cannot.
  WindowWatch();
  ~WindowWatch();
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

  // Forgets the maps of earlier runs that are still queued.
  void drain();

  // Waits for a top-level window of width x height to be mapped; gives the
  // window and sets `mapped_at` to the moment its MapNotify was read. Gives
  // XCB_NONE when `deadline` passes or `alive` says the program has ended.
  xcb_window_t wait_for_map(int width, int height, Clock::time_point deadline, const std::function<bool()>& alive,
                            Clock::time_point& mapped_at);

  // Reads the window's pixels at the sample points every `interval` until all
  // equal the picture's; sets `painted_at` to the first reading that did.
  // False when the deadline passes, the program ends or the window goes.
  bool wait_for_pixels(xcb_window_t window, const std::vector<PixelSample>& samples, Clock::time_point deadline,
                       const std::function<bool()>& alive, std::chrono::microseconds interval,
                       Clock::time_point& painted_at);

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = XCB_NONE;
  bool lsb_first_ = true;
};

}  // namespace startup_bench
