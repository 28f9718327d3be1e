// SPDX-License-Identifier: GPL-3.0-or-later
// The instant moves on the world map (the D, A, W and S keys). Each moves the
// party's two positions one step, a position only while it is inside its bound.
#pragma once

#include "core/game/process_search.h"

namespace trainer {

void move_right(GameProcessId game);
void move_left(GameProcessId game);
void move_up(GameProcessId game);
void move_down(GameProcessId game);

}  // namespace trainer
