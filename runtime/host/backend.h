// SPDX-License-Identifier: GPL-3.0-or-later
// What the toolkit backend does for the host beyond its windows: hand a task
// to the event loop, say a warning where the toolkit says its own, and show
// the runtime error box. The program links one backend (runtime/qt/ for Qt,
// target trainer_backend), which defines these.
#pragma once

#include <functional>
#include <string>

namespace rt::backend {

// Runs `task` from the event loop, after what the loop has queued already,
// never from inside the caller. False (and `task` dropped) when there is no
// event loop to run it.
bool post_to_event_loop(std::function<void()> task);

// Says a warning of one part of the runtime (`category`, a name with static
// lifetime such as "trainer.hotkeys"), as the toolkit says its own.
void warn(const char* category, const std::string& text);

// Shows the runtime error box with its caption and text (lines broken by
// "\r\n") and waits until it is closed. False when it cannot be shown from
// here (no toolkit, or not the toolkit's thread): the caller echoes the text.
bool show_error_box(const std::string& caption, const std::string& text);

}  // namespace rt::backend
