// SPDX-License-Identifier: GPL-3.0-or-later
// Windows virtual-key codes as X keysyms.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "platform/linux/x11/virtual_keys.h"

namespace platform::x11 {
namespace {

TEST(VirtualKeys, MapToTheKeysymOfTheUnshiftedKey) {
  // Each pair is a virtual-key code and its expected keysym: letters give lower-case keysyms, and
  // 0x60 to 0x6F give keypad keysyms rather than digit-row ones.
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> table{
      {0x70, XK_F1},        {0x71, XK_F2},       {0x7B, XK_F12},       {0x87, XK_F24},
      {0x41, XK_a},         {0x44, XK_d},        {0x53, XK_s},         {0x57, XK_w},
      {0x5A, XK_z},         {0x30, XK_0},        {0x39, XK_9},         {0x60, XK_KP_0},
      {0x69, XK_KP_9},      {0x6A, XK_KP_Multiply}, {0x6F, XK_KP_Divide}, {0x20, XK_space},
      {0x0D, XK_Return},    {0x1B, XK_Escape},   {0x25, XK_Left},      {0x28, XK_Down},
      {0x2E, XK_Delete},    {0x90, XK_Num_Lock}, {0xBD, XK_minus},     {0xC0, XK_grave},
      {0xDE, XK_apostrophe},
  };
  // With std::hex, a failure names the code in hexadecimal, as the table writes it.
  for (const auto& [vk, keysym] : table) EXPECT_EQ(keysym_for_virtual_key(vk), keysym) << std::hex << vk;
}

TEST(VirtualKeys, CodesWithoutAKeyGive0) {
  // Mouse buttons, IME keys, unassigned codes and values beyond a byte.
  for (std::uint32_t vk : {0x00u, 0x01u, 0x02u, 0x15u, 0x3Au, 0x40u, 0x5Eu, 0x88u, 0xFFu, 0x170u}) {
    // Every code without a key gives 0, including 0x170, which lies past a byte.
    EXPECT_EQ(keysym_for_virtual_key(vk), 0u) << std::hex << vk;
  }
}

}  // namespace
}  // namespace platform::x11
