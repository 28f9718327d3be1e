// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window's status line says about the game.
#pragma once

#include <string_view>

namespace ui::pages {

inline constexpr std::string_view kGameNotRunning = " 游戏尚未运行，不能修改。";
inline constexpr std::string_view kGameEditable = " 游戏正在运行，可以修改。";
// Found, but its memory cannot be read: the system refuses, or the game's data
// is not there yet.
inline constexpr std::string_view kGameNotReachable = " 无法读写游戏的内存。";

}  // namespace ui::pages
