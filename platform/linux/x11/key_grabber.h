// SPDX-License-Identifier: GPL-3.0-or-later
// System-wide keys on an X server: a key is "registered" by grabbing it on the
// root window, so that its presses come to this client whichever window has the
// focus, and no longer reach that window.
//
// Keys are named the Windows way (virtual-key code and modifier flags) so that
// the runtime above does not know it runs on X. A grab is taken once for every
// combination of the lock modifiers (none, CapsLock, NumLock, both), because X
// matches a grab's modifiers exactly and the user may have either lock on.
// When the server refuses any of them (BadAccess: another client holds the key)
// the grabs already taken for that key are released and the registration fails
// with a reason; nothing is half-registered.
//
// Not thread-safe: use it from the thread that owns the runtime.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::x11 {

// Modifier flags as the runtime passes them (the Windows values).
inline constexpr std::uint32_t kModAlt = 0x1;
inline constexpr std::uint32_t kModControl = 0x2;
inline constexpr std::uint32_t kModShift = 0x4;
inline constexpr std::uint32_t kModWin = 0x8;

struct GrabResult {
  bool ok = false;
  std::string reason;  // empty on success
  // Refused only because another client holds the key (BadAccess): it may
  // be free later.
  bool held_by_another = false;
};

class KeyGrabber {
 public:
  // The connection stays owned by the caller and must outlive the grabber.
  KeyGrabber(xcb_connection_t* connection, xcb_window_t root);
  ~KeyGrabber();  // releases every key still held
  KeyGrabber(const KeyGrabber&) = delete;
  KeyGrabber& operator=(const KeyGrabber&) = delete;

  // Takes the key for `id`. Fails when the id is in use, the key has no keysym
  // or no keycode on this keyboard, this grabber already holds the same key, or
  // the server refuses the grab.
  GrabResult grab(std::int32_t id, std::uint32_t modifiers, std::uint32_t virtual_key);

  // Takes several keys at once, each as grab() would, with a few round trips
  // to the server for all of them instead of a few for each; a result for
  // each request, in order.
  struct GrabRequest {
    std::int32_t id;
    std::uint32_t modifiers;
    std::uint32_t virtual_key;
  };
  std::vector<GrabResult> grab_all(const std::vector<GrabRequest>& requests);

  // Gives the key of `id` back; false when `id` holds nothing.
  bool release(std::int32_t id);

  // Forgets every key without telling the server: for when the connection is
  // closing (or closed), which ends the grabs by itself.
  void forget_all() { held_.clear(); }

  // The id whose key an event from the server is a press of, if any.
  std::optional<std::int32_t> key_pressed(const xcb_generic_event_t* event) const;
  std::optional<std::int32_t> key_pressed(xcb_keycode_t keycode, std::uint16_t state) const;

  xcb_connection_t* connection() const { return connection_; }

 private:
  struct HeldKey {
    std::int32_t id;
    std::vector<xcb_keycode_t> keycodes;
    std::uint16_t modifiers;   // X modifier mask the key was registered with
    std::uint16_t lock_masks;  // CapsLock and NumLock as they were when grabbed
  };

  void ungrab(const std::vector<xcb_keycode_t>& keycodes,
              const std::vector<std::uint16_t>& combinations);

  xcb_connection_t* connection_;
  xcb_window_t root_;
  std::vector<HeldKey> held_;
};

}  // namespace platform::x11
