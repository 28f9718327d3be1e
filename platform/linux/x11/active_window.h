// SPDX-License-Identifier: GPL-3.0-or-later
// The window the window manager calls active (_NET_ACTIVE_WINDOW on the root
// window) and who owns it, watched through property changes on the root
// window: nothing is polled. Without a window manager that keeps the property
// there is no active window, and its owner is unknown.
//
// Uses the connection it is given (it does not own it) from one thread.
#pragma once

#include <xcb/xcb.h>

#include <string>

#include "platform/linux/x11/window_owner.h"

namespace platform::x11 {

class ActiveWindow {
 public:
  // Asks the server for property changes of the root window, on top of what
  // this client already asked for there.
  ActiveWindow(xcb_connection_t* connection, xcb_window_t root);

  // Whether a server event says the active window may have changed.
  bool is_change(const xcb_generic_event_t* event) const;

  // The active window now (0: none) and who owns a window.
  xcb_window_t window();
  WindowOwner owner_of(xcb_window_t window);

  // What the properties of a window say of its program; for a frame without
  // them, those of the client window inside it.
  WindowFacts facts_of(xcb_window_t window);

 private:
  WindowFacts own_facts_of(xcb_window_t window);

  xcb_connection_t* connection_;
  xcb_window_t root_;
  xcb_atom_t active_window_atom_ = 0;
  xcb_atom_t pid_atom_ = 0;
  xcb_atom_t wm_state_atom_ = 0;
  std::string host_name_;
};

}  // namespace platform::x11
