// SPDX-License-Identifier: GPL-3.0-or-later
// The display choice on Linux, for any environment (see
// platform/program_start/display.h): an X11 session, a Wayland session with
// or without XWayland, or a toolkit platform the user chose (QT_QPA_PLATFORM).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/program_start/display.h"

namespace platform {

// Looks up an environment variable; nothing when it is unset or empty.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The trainer's hot keys are X11 key grabs, which a Wayland compositor does
// not offer to its own clients: on a Wayland session the trainer runs on
// XWayland, where the grabs see keys pressed while an X11 window (the game
// under Wine) has the focus. A platform the user chose is kept. `platform`
// is a value for QT_QPA_PLATFORM.
DisplayChoice choose_display(const EnvironmentLookup& environment);

// The X display the windows will open on (DISPLAY), or nothing when the
// toolkit's platform, as chosen, is not X11 (offscreen, wayland, ...).
std::optional<std::string> x_display_of_windows(const EnvironmentLookup& environment, const DisplayChoice& choice);

}  // namespace platform
