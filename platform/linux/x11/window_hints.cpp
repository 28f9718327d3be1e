// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/x11/window_hints.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform::x11 {
namespace {

// WM_HINTS is nine 32-bit words: flags, input, initial_state, icon pixmap,
// icon window, icon x, icon y, icon mask, window group (ICCCM 4.1.2.4).
constexpr std::size_t kHintWords = 9;
// The StateHint bit in the flags word says that word 2, initial_state, holds a value; kNormalState
// and kIconicState are the two values written there.
constexpr std::uint32_t kStateHint = 1u << 1;
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;

// Fills `hints` only when the property exists as 32-bit WM_HINTS, and leaves it as given on false;
// the request asks for kHintWords 4-byte units.
bool read_hints(xcb_connection_t* connection, xcb_window_t window, std::array<std::uint32_t, kHintWords>& hints) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kHintWords), nullptr);
  if (reply == nullptr) return false;
  const bool present = reply->type == XCB_ATOM_WM_HINTS && reply->format == 32;
  if (present) {
    // Zeroing first leaves at 0 any words that a shorter property lacks.
    hints.fill(0);
    // The value length is in bytes, hence the division by 4; min caps the copy at nine words so a
    // longer reply cannot overrun the array.
    const int words = std::min<int>(xcb_get_property_value_length(reply) / 4, static_cast<int>(kHintWords));
    std::memcpy(hints.data(), xcb_get_property_value(reply), static_cast<std::size_t>(words) * 4);
  }
  std::free(reply);
  return present;
}

}  // namespace

void set_initial_state(xcb_connection_t* connection, xcb_window_t window, bool iconic) {
  std::array<std::uint32_t, kHintWords> hints{};
  if (!read_hints(connection, window, hints)) return;
  const std::uint32_t wanted = iconic ? kIconicState : kNormalState;
  // Nothing is written when the window already asks for the wanted state: flags 0x1 with iconic
  // false return on the next line, while iconic true sets flags to 0x3 and word 2 to kIconicState.
  if ((hints[0] & kStateHint) != 0 && hints[2] == wanted) return;
  if ((hints[0] & kStateHint) == 0 && !iconic) return;  // without the hint a window is mapped normal
  hints[0] |= kStateHint;
  hints[2] = wanted;
  // All nine words go back with REPLACE, so the other hints survive and a property shorter than
  // nine words grows to nine, padded with zeros.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                      kHintWords, hints.data());
}

xcb_window_t destroyed_window(const xcb_generic_event_t* event) {
  // The 0x7F mask drops the bit set on events sent with SendEvent, so a synthetic DestroyNotify is
  // reported as well.
  if (event == nullptr || (event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return 0;
  return reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
}

}  // namespace platform::x11
