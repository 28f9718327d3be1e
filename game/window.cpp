// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/window.h"

#include <unistd.h>
#include <xcb/xcb_keysyms.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/linux/x11/atoms.h"
#include "platform/linux/x11/round_trip.h"

namespace game {
namespace {

// The property is replaced with 8-bit STRING data of exactly length bytes, so the text needs no
// terminator and may hold embedded NULs.
void set_text(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, const char* text,
              std::uint32_t length) {
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, name, XCB_ATOM_STRING, 8, length, text);
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(std::string& error) {
  // xcb_connect returns a connection object even on failure, and that object still has to be
  // disconnected.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    error = "cannot open the display (is DISPLAY set?)";
    return nullptr;
  }
  // From here on, the unique_ptr disconnects on every return.
  std::unique_ptr<GameWindow> window(new GameWindow(connection));
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  window->window_ = xcb_generate_id(connection);
  const std::uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_EXPOSURE};
  // A 320x240 window at 200,200 with a white background that receives key presses and exposures.
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window->window_, screen->root, 200, 200, 320, 240, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                    values);
  set_text(connection, window->window_, XCB_ATOM_WM_NAME, "Kov3", 4);
  // WM_CLASS holds the instance name and the class name, each NUL-terminated: 5 + 5 = 10 bytes.
  set_text(connection, window->window_, XCB_ATOM_WM_CLASS, "kov3\0Kov3\0", 10);
  char host[HOST_NAME_MAX + 1] = {};
  // Passing one byte less than the buffer keeps its last byte zero, so a truncated host name is
  // still terminated for strlen.
  if (gethostname(host, sizeof host - 1) == 0) {
    set_text(connection, window->window_, XCB_ATOM_WM_CLIENT_MACHINE, host, static_cast<std::uint32_t>(std::strlen(host)));
  }
  // name_process waits for the server, so the property is in place before the window is mapped.
  window->name_process(true);
  xcb_map_window(connection, window->window_);
  xcb_flush(connection);
  return window;
}

void GameWindow::name_process(bool named) {
  // The atom is interned on every call, which costs one round trip besides the wait below.
  const xcb_atom_t pid_atom = platform::x11::intern_atom(connection_, "_NET_WM_PID");
  if (named) {
    const std::uint32_t pid = static_cast<std::uint32_t>(getpid());
    // The process id is stored as one 32-bit CARDINAL.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, pid_atom, XCB_ATOM_CARDINAL, 32, 1, &pid);
  } else {
    xcb_delete_property(connection_, window_, pid_atom);
  }
  platform::x11::wait_for_server(connection_);
}

// Closing the connection also makes the X server destroy the window.
GameWindow::~GameWindow() { xcb_disconnect(connection_); }

int GameWindow::fd() const { return xcb_get_file_descriptor(connection_); }

bool GameWindow::handle_events() {
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    // Masking 0x7F clears the bit that marks events sent by another client, so synthetic key
    // presses are noted as well.
    if ((event->response_type & 0x7F) == XCB_KEY_PRESS) {
      const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
      // The keysym table is fetched for each press and freed right away. Column 0 gives the
      // unshifted keysym of the keycode.
      xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection_);
      keys_.push_back(xcb_key_symbols_get_keysym(symbols, press->detail, 0));
      xcb_key_symbols_free(symbols);
    }
    std::free(event);
  }
  // Events already read are still handled when the connection has failed; false only tells the
  // caller to stop.
  return xcb_connection_has_error(connection_) == 0;
}

}  // namespace game
