// SPDX-License-Identifier: GPL-3.0-or-later
// An X atom by its name. Header-only, so that the stand-in game, which is
// built apart from the platform library, asks the server the same way.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace platform::x11 {

// The atom named `name`, made if the server has none yet; XCB_ATOM_NONE when
// the server does not answer.
inline xcb_atom_t intern_atom(xcb_connection_t* connection, std::string_view name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

}  // namespace platform::x11
