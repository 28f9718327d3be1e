// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a process named like the game is the game with its data there: the
// root pointer at 0x640D80 leads to a non-empty second pointer (the value at
// root + 0x50), the link every chain of the game's data starts with.
//
// The status line turns green on this check, and every feature that writes
// asks it first: another program that merely carries the game's name, or the
// game before its data is loaded, may have readable memory at the fixed
// addresses the battle flag and the positions hang on, and is never written.
#pragma once

#include "core/game/game_memory.h"

namespace trainer {

struct GameDataCheck {
  bool present = false;
  // Why not: game_not_found for id 0 or a game that has exited,
  // access_refused when the system refuses the read, missing_data when the
  // pointers are unreadable or the second pointer is 0.
  AccessProblem problem = AccessProblem::game_not_found;
};

GameDataCheck check_game_data(GameProcessId game);

// The same check, for the features that only need to know whether they may write.
inline bool game_data_present(GameProcessId game) { return check_game_data(game).present; }

}  // namespace trainer
