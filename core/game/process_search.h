// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the game: the search of the system's processes by executable name,
// repeated on every tick of the main window's search timer, and the one
// program-wide value it keeps, the game process id.
#pragma once

#include <cstdint>
#include <string_view>

namespace trainer {

using GameProcessId = std::uint32_t;  // 0: no game attached

inline constexpr std::string_view kGameExecutableName = "Kov3.exe";

// The id of the first process in the system's process list whose executable
// name equals the given one without regard to ASCII letter case (at most 256
// bytes of it compared), or 0.
GameProcessId find_process_by_name(std::string_view executable_name);

// Stores the result of find_process_by_name("Kov3.exe") in the game process id,
// on every tick, found or not.
void find_game_tick();

GameProcessId game_process_id();

}  // namespace trainer
