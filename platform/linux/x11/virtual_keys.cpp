// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/x11/virtual_keys.h"

#include <X11/keysym.h>

#include <array>
#include <utility>

namespace platform::x11 {
namespace {

// Keys that are not part of a contiguous run below.
constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 44> kSingleKeys{{
    {0x03, XK_Cancel},      {0x08, XK_BackSpace},    {0x09, XK_Tab},
    {0x0C, XK_Clear},       {0x0D, XK_Return},       {0x10, XK_Shift_L},
    {0x11, XK_Control_L},   {0x12, XK_Alt_L},        {0x13, XK_Pause},
    {0x14, XK_Caps_Lock},   {0x1B, XK_Escape},       {0x20, XK_space},
    {0x21, XK_Prior},       {0x22, XK_Next},         {0x23, XK_End},
    {0x24, XK_Home},        {0x25, XK_Left},         {0x26, XK_Up},
    {0x27, XK_Right},       {0x28, XK_Down},         {0x29, XK_Select},
    {0x2A, XK_Print},       {0x2B, XK_Execute},      {0x2C, XK_Print},
    {0x2D, XK_Insert},      {0x2E, XK_Delete},       {0x2F, XK_Help},
    {0x5B, XK_Super_L},     {0x5C, XK_Super_R},      {0x5D, XK_Menu},
    {0x6A, XK_KP_Multiply}, {0x6B, XK_KP_Add},       {0x6C, XK_KP_Separator},
    {0x6D, XK_KP_Subtract}, {0x6E, XK_KP_Decimal},   {0x6F, XK_KP_Divide},
    {0x90, XK_Num_Lock},    {0x91, XK_Scroll_Lock},  {0xBA, XK_semicolon},
    {0xBB, XK_equal},       {0xBC, XK_comma},        {0xBD, XK_minus},
    {0xBE, XK_period},      {0xBF, XK_slash},
}};

// Searched only after kSingleKeys, so a code listed in both arrays would take its kSingleKeys
// keysym; these codes sit outside every arithmetic run below.
constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 5> kPunctuationKeys{{
    {0xC0, XK_grave},
    {0xDB, XK_bracketleft},
    {0xDC, XK_backslash},
    {0xDD, XK_bracketright},
    {0xDE, XK_apostrophe},
}};

}  // namespace

// The contiguous runs are checked first by offset, then the two tables by linear search, and the
// first match wins, so the order of the checks decides which keysym a code gets.
std::uint32_t keysym_for_virtual_key(std::uint32_t virtual_key) {
  if (virtual_key >= 0x30 && virtual_key <= 0x39) return XK_0 + (virtual_key - 0x30);
  // Letters map onto the lower-case keysyms by offset: 0x43 gives XK_a + 2, the keysym of c.
  if (virtual_key >= 0x41 && virtual_key <= 0x5A) return XK_a + (virtual_key - 0x41);
  // The keypad digits get their own keysyms, distinct from the 0x30..0x39 run of main-row digits
  // above.
  if (virtual_key >= 0x60 && virtual_key <= 0x69) return XK_KP_0 + (virtual_key - 0x60);
  // F1..F24 are contiguous both as virtual keys and as keysyms.
  if (virtual_key >= 0x70 && virtual_key <= 0x87) return XK_F1 + (virtual_key - 0x70);
  for (const auto& [vk, keysym] : kSingleKeys) {
    if (vk == virtual_key) return keysym;
  }
  for (const auto& [vk, keysym] : kPunctuationKeys) {
    if (vk == virtual_key) return keysym;
  }
  // grab_all reads 0 as a key with no equivalent on X; a code in a gap between the runs, such as
  // 0x3A, ends here because neither table lists it.
  return 0;
}

}  // namespace platform::x11
