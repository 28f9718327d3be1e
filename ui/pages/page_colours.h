// SPDX-License-Identifier: GPL-3.0-or-later
// The colours that both the windows' descriptions and the trainer's features
// give captions: a window shows a state's caption in its first colour, and the
// features change it as the state changes. Windows colour values, 0x00BBGGRR.
#pragma once

#include <cstdint>

namespace ui::pages {

inline constexpr std::uint32_t kGreen = 0x008000;  // RGB(0, 128, 0): the game is there; a switch is on
inline constexpr std::uint32_t kRed = 0x0000FF;    // RGB(255, 0, 0): the game is not there; a page's status
inline constexpr std::uint32_t kBlue = 0xFF0000;   // RGB(0, 0, 255): a switch is off

}  // namespace ui::pages
