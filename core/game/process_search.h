// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the game: the search of the system's processes by executable name,
// repeated on every tick of the main window's search timer, and the one
// program-wide value it keeps, the game process id.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace trainer {

using GameProcessId = std::uint32_t;  // 0: no game attached

inline constexpr std::string_view kGameExecutableName = "Kov3.exe";

// The id of the first process in the system's process list whose executable
// name equals the given one without regard to ASCII letter case (at most 256
// bytes of it compared), or 0.
GameProcessId find_process_by_name(std::string_view executable_name);

// The same walk, offering each process of that name in the list's order to
// `take` until it takes one: the id taken, or 0.
GameProcessId find_process_by_name(std::string_view executable_name,
                                   const std::function<bool(GameProcessId)>& take);

// Chooses the game among the processes named "Kov3.exe" and stores it in the
// game process id, on every tick, found or not: the first whose game data the
// trainer can reach. Another user's process of that name, or a hung one left
// over, may come first in the list; it is attached only when no process of
// that name can be edited, for the status line to say why: the first one
// readable (its data not there yet), otherwise the first one.
void find_game_tick();

GameProcessId game_process_id();

}  // namespace trainer
