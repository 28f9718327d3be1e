// SPDX-License-Identifier: GPL-3.0-or-later
// Another X client for the tests: a small window of its own connection that
// holds the keyboard focus and records the keys it is sent, or that grabs a
// key before the trainer does.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testx {

class OtherClient {
 public:
  explicit OtherClient(const std::string& display);
  ~OtherClient();
  bool connected() const { return connection_ != nullptr; }

  // Maps a window and gives it the keyboard focus. The window names no
  // process (no _NET_WM_PID).
  void take_focus();
  std::uint32_t window() const { return window_; }
  // Whether an EWMH window manager runs (it names its check window on the root).
  bool window_manager_running();
  // The active window as the window manager says (0: none).
  std::uint32_t active_window();
  // Grabs a key (by keysym) on the root window, as another hot-key program would.
  bool grab(std::uint32_t keysym, std::uint16_t modifiers);
  // Gives a grabbed key back; the server has done so when this returns.
  void ungrab(std::uint32_t keysym, std::uint16_t modifiers);
  // The modifier bit NumLock sits on.
  std::uint16_t num_lock_mask();

  struct Key {
    std::uint32_t keysym;
    std::uint16_t state;
  };
  // Reads what has arrived; keys are recorded by the keysym of their first column.
  void poll();
  const std::vector<Key>& presses() const { return presses_; }
  bool pressed(std::uint32_t keysym) const;

 private:
  std::uint32_t keysym_of(xcb_keycode_t keycode);
  xcb_keycode_t keycode_of(std::uint32_t keysym);

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_window_t window_ = 0;
  std::vector<Key> presses_;
};

}  // namespace testx
