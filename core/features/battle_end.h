// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the battle under way: the F2 key does it once, the maze switch on
// every tick of its timer.
#pragma once

#include "core/game/process_search.h"

namespace trainer {

// Sets the game's battle-end flag; true when the write reached the game.
bool set_battle_end_flag(GameProcessId game);

// The F2 key: sets the flag, with its clip when it was set.
void end_battle(GameProcessId game);

}  // namespace trainer
