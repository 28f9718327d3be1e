// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in game's optional window (--window): a plain X window that names
// the game's process in _NET_WM_PID, as a Wine window does, and notes every
// key that reaches it, so that tests can tell whether a key went to the game
// or was taken before it.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class GameWindow {
 public:
  // Connects to DISPLAY and maps the window; nullptr (with `error`) when there
  // is no display.
  static std::unique_ptr<GameWindow> open(std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // The connection's file descriptor, to wait on beside the command input.
  int fd() const;
  // Takes every event that has arrived; false when the display has gone.
  bool handle_events();

  xcb_window_t id() const { return window_; }
  // Names the game's process in _NET_WM_PID, or takes the property away;
  // the server has done so when this returns.
  void name_process(bool named);
  // The keysyms of the keys pressed in the window, in order.
  const std::vector<std::uint32_t>& keys() const { return keys_; }

 private:
  explicit GameWindow(xcb_connection_t* connection) : connection_(connection) {}

  xcb_connection_t* connection_;
  xcb_window_t window_ = 0;
  std::vector<std::uint32_t> keys_;
};

}  // namespace game
