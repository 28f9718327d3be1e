// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/x11/key_grabber.h"

#include <X11/keysym.h>
#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/linux/x11/virtual_keys.h"

namespace platform::x11 {
namespace {

constexpr std::uint8_t kBadAccess = 10;
// Shift, Lock, Control and Mod1..Mod5: the bits of a key event's state that
// are modifiers (the higher bits are pointer buttons).
constexpr std::uint16_t kModifierBits = 0xFF;

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

struct KeySymbolsDeleter {
  void operator()(xcb_key_symbols_t* p) const { xcb_key_symbols_free(p); }
};

// Every keycode that carries `keysym` in the server's current mapping.
std::vector<xcb_keycode_t> keycodes_of(xcb_key_symbols_t* symbols, xcb_keysym_t keysym) {
  std::vector<xcb_keycode_t> result;
  std::unique_ptr<xcb_keycode_t, FreeDeleter> list(xcb_key_symbols_get_keycode(symbols, keysym));
  for (const xcb_keycode_t* k = list.get(); k && *k != XCB_NO_SYMBOL; ++k) {
    if (std::find(result.begin(), result.end(), *k) == result.end()) result.push_back(*k);
  }
  return result;
}

// Which modifier bit the keys NumLock, Alt and Super sit on. They differ between
// keyboard set-ups, so they are read from the server's modifier mapping; the
// usual assignments stand in when a key is not mapped at all.
struct ModifierBits {
  std::uint16_t num_lock = 0;
  std::uint16_t alt = XCB_MOD_MASK_1;
  std::uint16_t super = XCB_MOD_MASK_4;
};

ModifierBits read_modifier_bits(xcb_connection_t* connection, xcb_key_symbols_t* symbols) {
  ModifierBits bits;
  XcbReply<xcb_get_modifier_mapping_reply_t> mapping(
      xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
  if (!mapping) return bits;
  const xcb_keycode_t* table = xcb_get_modifier_mapping_keycodes(mapping.get());
  const int per_modifier = mapping->keycodes_per_modifier;
  auto bit_of = [&](xcb_keysym_t keysym) -> std::uint16_t {
    const std::vector<xcb_keycode_t> wanted = keycodes_of(symbols, keysym);
    for (int modifier = 0; modifier < 8; ++modifier) {
      for (int i = 0; i < per_modifier; ++i) {
        const xcb_keycode_t k = table[modifier * per_modifier + i];
        if (k != 0 && std::find(wanted.begin(), wanted.end(), k) != wanted.end()) {
          return static_cast<std::uint16_t>(1u << modifier);
        }
      }
    }
    return 0;
  };
  bits.num_lock = bit_of(XK_Num_Lock);
  if (const std::uint16_t alt = bit_of(XK_Alt_L)) bits.alt = alt;
  if (const std::uint16_t super = bit_of(XK_Super_L)) bits.super = super;
  return bits;
}

std::uint16_t to_x_modifiers(std::uint32_t modifiers, const ModifierBits& bits) {
  std::uint16_t mask = 0;
  if (modifiers & kModAlt) mask |= bits.alt;
  if (modifiers & kModControl) mask |= XCB_MOD_MASK_CONTROL;
  if (modifiers & kModShift) mask |= XCB_MOD_MASK_SHIFT;
  if (modifiers & kModWin) mask |= bits.super;
  return mask;
}

// The lock states a key must work in: none, CapsLock, NumLock and both.
std::vector<std::uint16_t> lock_combinations(std::uint16_t num_lock) {
  std::vector<std::uint16_t> combinations{0, XCB_MOD_MASK_LOCK};
  if (num_lock != 0 && num_lock != XCB_MOD_MASK_LOCK) {
    combinations.push_back(num_lock);
    combinations.push_back(static_cast<std::uint16_t>(num_lock | XCB_MOD_MASK_LOCK));
  }
  return combinations;
}

}  // namespace

KeyGrabber::KeyGrabber(xcb_connection_t* connection, xcb_window_t root)
    : connection_(connection), root_(root) {}

KeyGrabber::~KeyGrabber() {
  while (!held_.empty()) release(held_.back().id);
}

GrabResult KeyGrabber::grab(std::int32_t id, std::uint32_t modifiers, std::uint32_t virtual_key) {
  return grab_all({{id, modifiers, virtual_key}}).front();
}

std::vector<GrabResult> KeyGrabber::grab_all(const std::vector<GrabRequest>& requests) {
  std::vector<GrabResult> results(requests.size());
  // A fresh symbol table each time, so that a changed keyboard layout is seen;
  // one for all the keys, read with one round trip.
  std::unique_ptr<xcb_key_symbols_t, KeySymbolsDeleter> symbols(xcb_key_symbols_alloc(connection_));
  if (!symbols) {
    for (GrabResult& r : results) r = {false, "the keyboard mapping cannot be read"};
    return results;
  }
  const ModifierBits bits = read_modifier_bits(connection_, symbols.get());
  const std::vector<std::uint16_t> combinations = lock_combinations(bits.num_lock);

  struct Pending {
    std::size_t request;
    std::vector<xcb_keycode_t> keycodes;
    std::uint16_t mask;
    std::vector<xcb_void_cookie_t> cookies;
  };
  std::vector<Pending> pending;
  const auto same_key = [](const std::vector<xcb_keycode_t>& a, const std::vector<xcb_keycode_t>& b) {
    return std::any_of(a.begin(), a.end(), [&](xcb_keycode_t k) { return std::find(b.begin(), b.end(), k) != b.end(); });
  };
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const GrabRequest& request = requests[i];
    const auto id_taken = [&](std::int32_t id) {
      return std::any_of(held_.begin(), held_.end(), [&](const HeldKey& h) { return h.id == id; }) ||
             std::any_of(pending.begin(), pending.end(), [&](const Pending& p) { return requests[p.request].id == id; });
    };
    if (id_taken(request.id)) {
      results[i] = {false, "the identifier is already in use"};
      continue;
    }
    const xcb_keysym_t keysym = keysym_for_virtual_key(request.virtual_key);
    if (keysym == 0) {
      results[i] = {false, "the key has no equivalent on X"};
      continue;
    }
    std::vector<xcb_keycode_t> keycodes = keycodes_of(symbols.get(), keysym);
    if (keycodes.empty()) {
      results[i] = {false, "the keyboard has no such key"};
      continue;
    }
    const std::uint16_t mask = to_x_modifiers(request.modifiers, bits);
    const bool held_already =
        std::any_of(held_.begin(), held_.end(), [&](const HeldKey& h) { return h.modifiers == mask && same_key(h.keycodes, keycodes); }) ||
        std::any_of(pending.begin(), pending.end(), [&](const Pending& p) { return p.mask == mask && same_key(p.keycodes, keycodes); });
    if (held_already) {
      results[i] = {false, "this program already holds the key"};
      continue;
    }
    // Every grab of every key goes out first and the replies are collected
    // after, one round trip in all. owner_events is false: even a press meant
    // for one of our own windows is reported as the hot key, as the key is
    // taken from every window.
    Pending p{i, std::move(keycodes), mask, {}};
    for (xcb_keycode_t keycode : p.keycodes) {
      for (std::uint16_t locks : combinations) {
        p.cookies.push_back(xcb_grab_key_checked(connection_, 0, root_, static_cast<std::uint16_t>(mask | locks),
                                                 keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
      }
    }
    pending.push_back(std::move(p));
  }

  for (Pending& p : pending) {
    std::uint8_t refusal = 0;
    for (xcb_void_cookie_t cookie : p.cookies) {
      XcbReply<xcb_generic_error_t> error(xcb_request_check(connection_, cookie));
      if (error && refusal == 0) refusal = error->error_code;
    }
    if (refusal != 0) {
      // Releasing a combination we never got is harmless: an ungrab only
      // touches this client's own grabs, and this exact key is held by no other id.
      std::vector<std::uint16_t> masks;
      for (std::uint16_t locks : combinations) masks.push_back(static_cast<std::uint16_t>(p.mask | locks));
      ungrab(p.keycodes, masks);
      results[p.request] = refusal == kBadAccess
                               ? GrabResult{false, "another program holds the key", true}
                               : GrabResult{false, "the X server refused the key (error " + std::to_string(refusal) + ")"};
      continue;
    }
    held_.push_back({requests[p.request].id, std::move(p.keycodes), p.mask,
                     static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | bits.num_lock)});
    results[p.request] = {true, {}};
  }
  return results;
}

bool KeyGrabber::release(std::int32_t id) {
  auto it = std::find_if(held_.begin(), held_.end(), [&](const HeldKey& h) { return h.id == id; });
  if (it == held_.end()) return false;
  std::vector<std::uint16_t> masks;
  const std::uint16_t num_lock = static_cast<std::uint16_t>(it->lock_masks & ~XCB_MOD_MASK_LOCK);
  for (std::uint16_t locks : lock_combinations(num_lock)) {
    masks.push_back(static_cast<std::uint16_t>(it->modifiers | locks));
  }
  ungrab(it->keycodes, masks);
  held_.erase(it);
  return true;
}

void KeyGrabber::ungrab(const std::vector<xcb_keycode_t>& keycodes,
                        const std::vector<std::uint16_t>& combinations) {
  for (xcb_keycode_t keycode : keycodes) {
    for (std::uint16_t mask : combinations) xcb_ungrab_key(connection_, keycode, root_, mask);
  }
  xcb_flush(connection_);
}

std::optional<std::int32_t> KeyGrabber::key_pressed(const xcb_generic_event_t* event) const {
  if (!event || (event->response_type & 0x7F) != XCB_KEY_PRESS) return std::nullopt;
  const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
  return key_pressed(press->detail, press->state);
}

std::optional<std::int32_t> KeyGrabber::key_pressed(xcb_keycode_t keycode, std::uint16_t state) const {
  for (const HeldKey& h : held_) {
    if (std::find(h.keycodes.begin(), h.keycodes.end(), keycode) == h.keycodes.end()) continue;
    if ((state & kModifierBits & ~h.lock_masks) == h.modifiers) return h.id;
  }
  return std::nullopt;
}

}  // namespace platform::x11
