// SPDX-License-Identifier: GPL-3.0-or-later
// The window the window manager calls active (_NET_ACTIVE_WINDOW on the root
// window) and who owns it, watched through property changes on the root
// window: nothing is polled. Without a window manager that keeps the property
// there is no active window, and its owner is unknown.
//
// A program may name its process (_NET_WM_PID) only after its window has
// become active; the window whose owner was last looked up is watched for
// that, so that its owner can be looked up again.
//
// Uses the connection it is given (it does not own it) from one thread.
#pragma once

#include <xcb/xcb.h>

#include <string>
#include <vector>

#include "platform/linux/x11/connection_owners.h"
#include "platform/linux/x11/window_owner.h"

namespace platform::x11 {

class ActiveWindow {
 public:
  // Asks the server for property changes of the root window, on top of what
  // this client already asked for there.
  ActiveWindow(xcb_connection_t* connection, xcb_window_t root);

  // Stops watching the last window looked up.
  ~ActiveWindow();
  // Forgets the watched windows without telling the server: for when the
  // connection is closing (or closed), which ends the watch by itself.
  void forget() { watched_.clear(); }
  ActiveWindow(const ActiveWindow&) = delete;
  ActiveWindow& operator=(const ActiveWindow&) = delete;

  // Whether a server event says the active window may have changed, or the
  // process named by the window last looked up.
  bool is_change(const xcb_generic_event_t* event) const;

  // The active window now (0: none) and who owns a window. Looking up the
  // owner watches that window (and no other) for a change of its process.
  xcb_window_t window();
  WindowOwner owner_of(xcb_window_t window);

  // What the properties of a window say of its program, and who holds its
  // connection; for a frame without a process, those of the client window
  // inside it.
  WindowFacts facts_of(xcb_window_t window);

 private:
  WindowFacts own_facts_of(xcb_window_t window);
  // The window itself, or for a frame that names no process, the client
  // window inside it (the child that carries WM_STATE).
  xcb_window_t program_window(xcb_window_t window);
  // Asks for property changes of `window` on top of what this client asked
  // for there, and gives back those of the windows watched before.
  void watch(const std::vector<xcb_window_t>& windows);

  xcb_connection_t* connection_;
  xcb_window_t root_;
  xcb_atom_t active_window_atom_ = 0;
  xcb_atom_t pid_atom_ = 0;
  xcb_atom_t wm_state_atom_ = 0;
  std::string host_name_;
  ConnectionOwners connection_owners_;
  // Windows watched for their process, with the event mask this client had
  // on each before (a window of this program's own may have asked for
  // property changes already: nothing is changed there).
  struct Watched {
    xcb_window_t window;
    std::uint32_t mask_before;
    bool mask_changed;
  };
  std::vector<Watched> watched_;
};

}  // namespace platform::x11
