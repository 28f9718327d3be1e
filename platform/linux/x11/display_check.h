// SPDX-License-Identifier: GPL-3.0-or-later
// Whether an X display can be reached now. Header-only, like round_trip.h.
#pragma once

#include <xcb/xcb.h>

#include <string>

namespace platform::x11 {

// Connects to `display` (DISPLAY's form) and lets go again: true when the
// server answered and let this user in.
inline bool display_answers(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool answered = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answered;
}

}  // namespace platform::x11
