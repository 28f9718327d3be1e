// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer as a program of the runtime: its header and its start routine.
#pragma once

#include "runtime/program.h"

namespace trainer {

const rt::ProgramHeader& program_header();

// Initialises the runtime, shows the start window and runs the event loop;
// returns 0 when the loop has ended.
int start_routine();

// Called by start_routine once the runtime and the start window are there,
// just before the event loop runs. Exit handlers registered from it run
// before the runtime's own clean-up at exit.
void call_before_event_loop(void (*hook)());

}  // namespace trainer
