// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/hotkeys/hot_key_state.h"

namespace rt::hotkeys {
namespace {

// These are the bits of the platform modifier mask that platform_modifiers maps the runtime's
// codes onto.
constexpr std::uint32_t kAlt = 0x1;
constexpr std::uint32_t kCtrl = 0x2;
constexpr std::uint32_t kShift = 0x4;

}  // namespace

// Example: code 5 gives kCtrl | kAlt = 0x3. A code outside 0 to 6 passes through unchanged as a
// mask, so 7 gives 0x7.
std::uint32_t platform_modifiers(std::int32_t modifier_code) {
  switch (modifier_code) {
    case 0: return 0;
    case 1: return kCtrl;
    case 2: return kShift;
    case 3: return kCtrl | kShift;
    case 4: return kAlt;
    case 5: return kCtrl | kAlt;
    case 6: return kShift | kAlt;
    default: return static_cast<std::uint32_t>(modifier_code);
  }
}

// Every call, even one that fails, counts a registration and uses up a new identifier. The label
// becomes the single target for every registered key.
std::int32_t HotKeyState::register_hot_key(KeyPlatform& platform, std::int32_t window_handle,
                                           std::int32_t label_handle, std::int32_t modifier_code,
                                           std::int32_t virtual_key, std::string* reason) {
  target_ = label_handle;
  const std::uint32_t modifiers = platform_modifiers(modifier_code);
  if (!listening_) {
    platform.start_listening(window_handle);
    listening_ = true;
  }
  ++registrations_;
  ++counter_;
  // Identifiers run 33001, 33002 and so on, in call order.
  const std::int32_t identifier = 33000 + counter_;
  last_identifier_ = identifier;
  const KeyRegistration result = platform.register_key(window_handle, identifier, modifiers,
                                                       static_cast<std::uint32_t>(virtual_key));
  if (!result.ok) {
    if (reason) *reason = result.reason;
    return 0;
  }
  return identifier;
}

std::int32_t HotKeyState::unregister_hot_key(KeyPlatform& platform, std::int32_t window_handle,
                                             std::int32_t identifier) {
  const bool released = platform.unregister_key(window_handle, identifier);
  // Never below 0: an unbalanced release must not leave the count where the
  // next registration could not bring it back to 0.
  if (registrations_ > 0) --registrations_;
  // Listening stops once releases match registrations, and failed registrations count too.
  if (registrations_ == 0 && listening_) {
    platform.stop_listening();
    listening_ = false;
  }
  return released ? 1 : 0;
}

// Any identifier from kFirstIdentifier up to the last one issued maps to the current target, even
// one already released.
std::optional<std::int32_t> HotKeyState::label_for_press(std::int32_t identifier) const {
  if (identifier < kFirstIdentifier || identifier > last_identifier_) return std::nullopt;
  return target_;
}

}  // namespace rt::hotkeys
