// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's status line, which says whether the game runs and can be
// edited; on its timer.
#pragma once

namespace trainer {

// Shows the game's state on the status line, enables the world-map switch
// only while the game can be edited, and explains a refused access once.
void show_game_status();

}  // namespace trainer
