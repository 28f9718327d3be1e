// SPDX-License-Identifier: GPL-3.0-or-later
// The two encounter switches of the extras page. Each is on while its timer
// runs, and each tick of the timer does the switch's work.
#pragma once

#include "core/game/process_search.h"

namespace trainer {

// The world-map switch: its check box flips it; each tick clears the game's
// world-map encounter field.
void toggle_world_map_encounters();
void world_map_encounter_tick();

// The maze switch: the F1 key flips it; each tick ends the battle under way.
void flip_maze_switch(GameProcessId game);
void maze_encounter_tick();

}  // namespace trainer
