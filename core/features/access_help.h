// SPDX-License-Identifier: GPL-3.0-or-later
// Telling the player why the game's memory cannot be edited and how to fix
// it, when the system refuses the trainer access.
#pragma once

#include "core/game/process_search.h"

namespace trainer {

// Shows the system's explanation and fix in a prompt, once per run for each
// kind of refusal (another game process refused for the same reason raises
// no second prompt): the status line keeps saying it in short meanwhile.
// Called from the status tick, it only arranges the prompt: the prompt opens
// once the tick has returned, so that the status line goes on following the
// game while the player reads it.
void explain_refused_access(GameProcessId game);

// Forgets which refusals were explained, as at the start of a run (for a
// runtime started again in the same process).
void forget_access_explanations();

}  // namespace trainer
