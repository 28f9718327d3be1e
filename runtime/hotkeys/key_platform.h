// SPDX-License-Identifier: GPL-3.0-or-later
// What the hot keys need from the system below them: taking a key for the whole
// desktop, giving it back, and being told of presses. On Windows this is a
// hot-key registration plus a replaced window procedure; on X it is a key grab
// plus a filter on the connection's events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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

  // Gives back every key (at shutdown; the system would do it when the
  // program ends, but the runtime may end before the program does).
  virtual void release_all() = 0;
  // Whether a registered key is taken by another program now.
  virtual bool taken(std::int32_t id) const = 0;
};

// What the system's key layer reports: a press of a registered key (by its
// identifier), and, from the event loop, that a registered key was found taken
// by another program or won back.
using PressHandler = std::function<void(std::int32_t identifier)>;
// Whether a window handle names a live window: keys for a window that does not
// exist are refused, as the system would.
using WindowCheck = std::function<bool(std::int32_t window_handle)>;
using TakenHandler = std::function<void()>;

// The system's key layer of the toolkit backend the program is linked with.
std::unique_ptr<KeyPlatform> system_key_platform(PressHandler on_press, WindowCheck window_exists,
                                                 TakenHandler on_taken_changed);

}  // namespace rt::hotkeys
