// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/x_client.h"

#include <xcb/xcb_keysyms.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>

#include "platform/linux/x11/atoms.h"

namespace testx {

// After a failed connect, connection_ is null and root_ is never set. Otherwise root_ is the root
// window of the server's first screen.
OtherClient::OtherClient(const std::string& display) {
  connection_ = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(connection_)) {
    xcb_disconnect(connection_);
    connection_ = nullptr;
    return;
  }
  root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
}

// Disconnects only when the connect succeeded.
OtherClient::~OtherClient() {
  if (connection_) xcb_disconnect(connection_);
}

void OtherClient::take_focus() {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  window_ = xcb_generate_id(connection_);
  const std::uint32_t events = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
  // A 200x100 window at (10,10) on the first screen. It selects key press and release events, so
  // keys typed while it has the focus reach this client.
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 10, 10, 200, 100, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
  xcb_map_window(connection_, window_);
  // If the window becomes unviewable, the focus reverts to the root under the pointer.
  xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
  // A round trip: once it returns the server has mapped and focused the window.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

// Gives 0 when no key produces the keysym. It takes the first keycode of the list, and builds the
// symbol table anew on each call so it reflects the current keyboard mapping.
xcb_keycode_t OtherClient::keycode_of(std::uint32_t keysym) {
  xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection_);
  xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym);
  const xcb_keycode_t keycode = codes ? codes[0] : 0;
  std::free(codes);
  xcb_key_symbols_free(symbols);
  return keycode;
}

std::uint32_t OtherClient::keysym_of(xcb_keycode_t keycode) {
  xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection_);
  // Column 0 is the keysym of the key with no modifier applied.
  const std::uint32_t keysym = xcb_key_symbols_get_keysym(symbols, keycode, 0);
  xcb_key_symbols_free(symbols);
  return keysym;
}

bool OtherClient::grab(std::uint32_t keysym, std::uint16_t modifiers) {
  const xcb_keycode_t keycode = keycode_of(keysym);
  // A checked request waits for the server's answer. A grab that another client already holds on
  // the same key and modifiers fails with an error, and this returns false.
  xcb_generic_error_t* error = xcb_request_check(
      connection_, xcb_grab_key_checked(connection_, 0, root_, modifiers, keycode, XCB_GRAB_MODE_ASYNC,
                                        XCB_GRAB_MODE_ASYNC));
  std::free(error);
  return keycode != 0 && error == nullptr;
}

namespace {

// Reads the first 32-bit value of a WINDOW-typed property. It gives 0 when the atom is unknown, or
// the property is absent or shorter than four bytes.
std::uint32_t window_property(xcb_connection_t* connection, xcb_window_t window, const char* name) {
  const xcb_atom_t atom = platform::x11::intern_atom(connection, name);
  if (atom == XCB_ATOM_NONE) return 0;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
  std::uint32_t value = 0;
  if (reply && xcb_get_property_value_length(reply) >= 4) {
    value = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
  }
  std::free(reply);
  return value;
}

}  // namespace

bool OtherClient::window_manager_running() {
  // A window manager that follows EWMH sets this property on the root window.
  return window_property(connection_, root_, "_NET_SUPPORTING_WM_CHECK") != 0;
}

std::uint32_t OtherClient::active_window() { return window_property(connection_, root_, "_NET_ACTIVE_WINDOW"); }

void OtherClient::ungrab(std::uint32_t keysym, std::uint16_t modifiers) {
  xcb_ungrab_key(connection_, keycode_of(keysym), root_, modifiers);
  // xcb_ungrab_key is not checked, so this round trip makes sure the server has handled the ungrab
  // before the call returns.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

std::uint16_t OtherClient::num_lock_mask() {
  const xcb_keycode_t num_lock = keycode_of(XK_Num_Lock);
  xcb_get_modifier_mapping_reply_t* mapping =
      xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr);
  std::uint16_t mask = 0;
  if (mapping) {
    const xcb_keycode_t* table = xcb_get_modifier_mapping_keycodes(mapping);
    // The mapping has eight rows (Shift, Lock, Control, Mod1 to Mod5) of keycodes_per_modifier
    // entries each, and the row gives the bit. For example, with 2 per row, Num Lock at entry 8 is
    // row 4, giving 1 << 4 = 0x10 (Mod2). The result is 0 if the key is not mapped.
    for (int i = 0; i < 8 * mapping->keycodes_per_modifier; ++i) {
      if (table[i] == num_lock) mask = static_cast<std::uint16_t>(1u << (i / mapping->keycodes_per_modifier));
    }
    std::free(mapping);
  }
  return mask;
}

void OtherClient::poll() {
  // Drains the queued events without blocking.
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    // Masking with 0x7F drops the bit that marks a sent event, so synthetic key presses are
    // recorded too.
    if ((event->response_type & 0x7F) == XCB_KEY_PRESS) {
      const auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
      presses_.push_back({keysym_of(press->detail), press->state});
    }
    std::free(event);
  }
}

bool OtherClient::pressed(std::uint32_t keysym) const {
  // Looks at every press recorded since construction, since presses_ is never cleared.
  return std::any_of(presses_.begin(), presses_.end(), [&](const Key& k) { return k.keysym == keysym; });
}

}  // namespace testx
