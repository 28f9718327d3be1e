// SPDX-License-Identifier: GPL-3.0-or-later
// The process's hot-key bookkeeping, apart from any system: which Label hears
// the keys, whether presses are being listened to, how many keys are
// registered, and which identifiers have been handed out.
//
// Identifiers are 33000 + a counter that only ever grows, so the first key
// registered gets 33001. A key the system refuses still uses up its identifier
// (and counts as a registration) but 0 is returned for it. All hot keys report
// to one Label: the one named by the latest registration.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/hotkeys/key_platform.h"

namespace rt::hotkeys {

inline constexpr std::int32_t kFirstIdentifier = 33001;

// The platform modifier flags a modifier code stands for: 0 none, 1 Ctrl,
// 2 Shift, 3 Ctrl+Shift, 4 Alt, 5 Ctrl+Alt, 6 Shift+Alt. Any other code is
// passed on unchanged.
std::uint32_t platform_modifiers(std::int32_t modifier_code);

class HotKeyState {
 public:
  // Returns the new identifier, or 0 when the platform refused the key; the
  // platform's reason is left in `reason` when one is given.
  std::int32_t register_hot_key(KeyPlatform& platform, std::int32_t window_handle,
                                std::int32_t label_handle, std::int32_t modifier_code,
                                std::int32_t virtual_key, std::string* reason = nullptr);

  // Returns the platform's result (1 released, 0 not).
  std::int32_t unregister_hot_key(KeyPlatform& platform, std::int32_t window_handle,
                                  std::int32_t identifier);

  // The Label to tell about a press of `identifier`: the target, when the
  // identifier is one handed out (33001 up to the last one). Presses of other
  // identifiers are not ours and raise nothing.
  std::optional<std::int32_t> label_for_press(std::int32_t identifier) const;

  std::int32_t target() const { return target_; }
  bool listening() const { return listening_; }
  int registration_count() const { return registrations_; }
  std::int32_t last_identifier() const { return last_identifier_; }

 private:
  std::int32_t target_ = 0;
  bool listening_ = false;
  int registrations_ = 0;
  std::int32_t counter_ = 0;
  std::int32_t last_identifier_ = 0;
};

}  // namespace rt::hotkeys
