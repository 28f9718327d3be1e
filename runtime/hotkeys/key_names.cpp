// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/hotkeys/key_names.h"

#include <array>
#include <cstdio>
#include <utility>

namespace rt::hotkeys {
namespace {

// Codes outside the ranges in key_alone are looked up here one by one; a code in neither place
// gets the hexadecimal form.
constexpr std::array<std::pair<std::int32_t, const char*>, 17> kNamedKeys{{
    {0x08, "Backspace"}, {0x09, "Tab"},  {0x0D, "Enter"}, {0x13, "Pause"},  {0x1B, "Esc"},   {0x20, "Space"},
    {0x21, "Page Up"},   {0x22, "Page Down"}, {0x23, "End"}, {0x24, "Home"}, {0x25, "Left"}, {0x26, "Up"},
    {0x27, "Right"},     {0x28, "Down"}, {0x2D, "Insert"}, {0x2E, "Delete"}, {0x91, "Scroll Lock"},
}};

std::string key_alone(std::int32_t vk) {
  // The 24 function keys run in sequence: 0x70 gives "F1" and 0x87 gives 0x87 - 0x70 + 1, "F24".
  if (vk >= 0x70 && vk <= 0x87) return "F" + std::to_string(vk - 0x70 + 1);
  // Letter and digit codes equal their ASCII characters, so 0x41 names itself "A".
  if ((vk >= 0x41 && vk <= 0x5A) || (vk >= 0x30 && vk <= 0x39)) return std::string(1, static_cast<char>(vk));
  if (vk >= 0x60 && vk <= 0x69) return "Num " + std::to_string(vk - 0x60);
  for (const auto& [code, name] : kNamedKeys) {
    if (code == vk) return name;
  }
  char text[32];
  // Negative codes print as unsigned, so -1 gives "key 0xFFFFFFFF", which fits the 32 bytes.
  std::snprintf(text, sizeof text, "key 0x%X", static_cast<unsigned>(vk));
  return text;
}

}  // namespace

std::string key_name(std::int32_t modifier_code, std::int32_t virtual_key) {
  std::string prefix;
  switch (modifier_code) {
    case 0: break;
    case 1: prefix = "Ctrl+"; break;
    case 2: prefix = "Shift+"; break;
    case 3: prefix = "Ctrl+Shift+"; break;
    case 4: prefix = "Alt+"; break;
    case 5: prefix = "Ctrl+Alt+"; break;
    case 6: prefix = "Shift+Alt+"; break;
    // An unknown code still yields a usable name: 9 gives "(modifiers 9)+".
    default: prefix = "(modifiers " + std::to_string(modifier_code) + ")+"; break;
  }
  return prefix + key_alone(virtual_key);
}

}  // namespace rt::hotkeys
