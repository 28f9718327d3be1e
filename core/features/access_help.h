// Telling the player why the game's memory cannot be edited and how to fix
// it, when the system refuses the trainer access.
#pragma once

#include "core/game/process_search.h"

namespace trainer {

// Shows the system's explanation and fix in a prompt, once for each game
// process: the status line keeps saying it in short while that game runs.
void explain_refused_access(GameProcessId game);

}  // namespace trainer
