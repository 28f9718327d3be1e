// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window's status line says about the game.
#pragma once

#include <string_view>

namespace ui::pages {

inline constexpr std::string_view kGameNotRunning = " 游戏尚未运行，不能修改。";
inline constexpr std::string_view kGameEditable = " 游戏正在运行，可以修改。";
// Found and readable, but its data is not there yet: no save is loaded
// ("读档", load a save). As long as the editable text, which the line fits.
inline constexpr std::string_view kGameDataNotLoaded = " 游戏正在运行，请先读档。";
// Found, but the system refuses the trainer access to its memory.
inline constexpr std::string_view kGameNotReachable = " 无法读写游戏的内存。";

}  // namespace ui::pages
