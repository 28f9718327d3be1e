// SPDX-License-Identifier: GPL-3.0-or-later
// What the hot keys need from the system below them: taking a key for the whole
// desktop, giving it back, and being told of presses. On Windows this is a
// hot-key registration plus a replaced window procedure; on X it is a key grab
// plus a filter on the connection's events.
#pragma once

#include <cstdint>
#include <string>

namespace rt::hotkeys {

struct KeyRegistration {
  bool ok = false;
  std::string reason;  // why the system refused the key; empty on success
};

class KeyPlatform {
 public:
  virtual ~KeyPlatform() = default;

  // Starts / stops passing presses of registered keys on (the analogue of
  // replacing a window's procedure and putting the old one back).
  virtual void start_listening(std::int32_t window_handle) = 0;
  virtual void stop_listening() = 0;

  // `modifiers` are platform modifier flags: 1 Alt, 2 Ctrl, 4 Shift, 8 Win.
  virtual KeyRegistration register_key(std::int32_t window_handle, std::int32_t id,
                                       std::uint32_t modifiers, std::uint32_t virtual_key) = 0;
  virtual bool unregister_key(std::int32_t window_handle, std::int32_t id) = 0;
};

}  // namespace rt::hotkeys
