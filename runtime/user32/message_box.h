// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes with the Windows semantics the program's prompts expect:
// style bits choose the buttons, the icon and the default button; the result
// is the pressed button's identifier; a box with a time-out closes by itself
// and answers kTimedOut. The toolkit backend shows the box (runtime/qt/).
#pragma once

#include <cstdint>
#include <string>

namespace rt {
class Unit;
}

namespace rt::user32 {

// Style bits.
inline constexpr std::uint32_t kButtonsMask = 0x0000000F;
inline constexpr std::uint32_t kOk = 0, kOkCancel = 1, kAbortRetryIgnore = 2, kYesNoCancel = 3, kYesNo = 4,
                               kRetryCancel = 5, kCancelTryContinue = 6;
inline constexpr std::uint32_t kIconMask = 0x000000F0;
inline constexpr std::uint32_t kIconError = 0x10, kIconQuestion = 0x20, kIconWarning = 0x30,
                               kIconInformation = 0x40;
inline constexpr std::uint32_t kDefaultButtonMask = 0x00000F00;  // 0x100 per button after the first
inline constexpr std::uint32_t kTopMost = 0x00040000;

// Results.
inline constexpr std::int32_t kIdOk = 1, kIdCancel = 2, kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5, kIdYes = 6,
                              kIdNo = 7, kIdTryAgain = 10, kIdContinue = 11, kTimedOut = 32000;

struct MessageBoxRequest {
  // The unit whose window the box stays above and is centred on (none: no
  // owner). Only looked at as the box opens: the owner may go while it is open.
  const Unit* owner = nullptr;
  std::string text;     // UTF-8
  std::string caption;  // UTF-8; empty: "错误", as the system's default caption
  std::uint32_t style = kOk;
  std::uint32_t timeout_ms = 0;  // 0 (or 0xFFFFFFFF): no time-out
};

// Shows the box and waits for the answer.
std::int32_t show_message_box(const MessageBoxRequest& request);

}  // namespace rt::user32
