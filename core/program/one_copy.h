// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the trainer per user and display. A second copy would fight
// the first for the hot keys; a start beside a running copy brings that
// copy's window to the front instead (out of the tray or the taskbar) and
// ends. A launched trainer that waits for its game after 退出 still counts as
// running: a start then opens its windows again, in the same process, so
// that it stays the game's parent.
#pragma once

#include <string>

#include "platform/process_id.h"

namespace trainer {

enum class FirstStart {
  this_copy,        // this process runs the windows (and answers later starts when it could take the lock)
  shown_elsewhere,  // the running copy heard and shows its window: this start is done
  no_answer,        // a copy runs but did not answer in time
};

struct OneCopyStart {
  FirstStart outcome = FirstStart::this_copy;
  std::string message;  // one line for standard error, or empty
};

// Before the toolkit starts, for windows on `display` (as
// platform::display_of_windows() names it).
// `launched`: this is the trainer run again after --launch, which takes over
// the lock it held before it ran again, if it held one.
OneCopyStart start_one_copy(const std::string& display, bool launched);

// Called before the event loop: later starts are heard from then on and the
// trainer's windows are brought to the front for them.
void answer_later_starts();

// A launched trainer whose windows are gone: waits for the game, opening the
// windows again when a later start asks for them (the process runs itself
// again, so the game stays its child). Returns once the game has ended.
void wait_for_game_or_later_start(platform::ProcessId game, const char* program_name);

// Lets the lock go: a trainer that lost its display could not open windows
// for a later start, which then runs as the trainer itself.
void release_one_copy_lock();

}  // namespace trainer
