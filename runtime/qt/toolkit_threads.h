// SPDX-License-Identifier: GPL-3.0-or-later
// The threads the window toolkit starts for itself.
//
// Qt on X11 reads the X server's events on a thread of its own, and talks to
// the session's D-Bus (for the accessibility bridge and the tray) on another.
// When the second cannot be started (the user's limit of processes and
// threads, RLIMIT_NPROC, is reached) the toolkit waits for it for ever, with
// no window shown. The program asks for the room first, and says so and ends
// when there is none; and it starts its own optional threads only after the
// toolkit's, so that they never take the toolkit's place.
#pragma once

namespace rt {

// Whether two more threads can run beside this one just now. To be called
// before the application object is made.
bool room_for_toolkit_threads();

// Makes the toolkit start its D-Bus thread now, once the application object
// exists, before the program's own optional threads.
void start_toolkit_threads();

}  // namespace rt
