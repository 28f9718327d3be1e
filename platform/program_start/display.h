// SPDX-License-Identifier: GPL-3.0-or-later
// The display the trainer's windows open on, decided before the toolkit
// starts: without a display some toolkits abort, and which one they use is
// fixed when they start. Each platform knows its sessions; the program says
// what it is told and decides what to do without a display.
#pragma once

#include <optional>
#include <string>

namespace platform {

// How the windows will reach the screen.
struct DisplayChoice {
  // False: there is no display the toolkit could open; `message` says so and
  // the program ends instead of letting the toolkit abort.
  bool display_found = true;
  // The toolkit's platform to start, when the trainer picks it itself (its
  // hot keys need one the session does not offer by default).
  std::optional<std::string> platform;
  // One line for standard error (without the line end), or empty.
  std::string message;
};

// The choice for this process's session, read from its environment.
DisplayChoice choose_display();

// The display the windows will open on, by the name one copy of the trainer
// per display is kept by; nothing when the windows go somewhere that has no
// such name (no display, or one without windows of other programs).
std::optional<std::string> display_of_windows(const DisplayChoice& choice);

// Whether `display` (as display_of_windows() names it) answers now.
bool display_answers(const std::string& display);

// Makes the toolkit, once it starts, use the platform the choice picked.
void apply_display_choice(const DisplayChoice& choice);

}  // namespace platform
