// SPDX-License-Identifier: GPL-3.0-or-later
// The state a window asks the window manager for when it is mapped (the
// initial state of ICCCM's WM_HINTS), and what tells that another client
// destroyed a window.
//
// A toolkit writes "iconic" there when it minimises a window and "normal"
// only when it restores the window itself; a window that the window manager
// restored (from a taskbar) keeps asking to be iconic, so the next time it is
// hidden and shown it comes back minimised. The hint is set to what the
// window is meant to be before it is shown.
#pragma once

#include <xcb/xcb.h>

namespace platform::x11 {

// Makes `window` ask to be mapped iconic or normal; the other hints are kept.
// A window without WM_HINTS is mapped normal already and is left alone.
void set_initial_state(xcb_connection_t* connection, xcb_window_t window, bool iconic);

// The window a server event reports destroyed, or 0 when it reports something else.
xcb_window_t destroyed_window(const xcb_generic_event_t* event);

}  // namespace platform::x11
