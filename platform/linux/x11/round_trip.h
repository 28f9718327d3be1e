// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting until the X server has handled what this program sent it.
// Header-only, like atoms.h.
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform::x11 {

// Returns once the server has handled every request sent on `connection`
// before this call: one request that has a reply, and its reply.
inline void wait_for_server(xcb_connection_t* connection) {
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace platform::x11
