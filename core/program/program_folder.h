// SPDX-License-Identifier: GPL-3.0-or-later
// A program file that other users can change runs what they put there (see
// platform/program_start/program_folder.h). The trainer reads nothing from
// beside itself, but the player is told once, at the start, so that they can
// keep it somewhere safe.
#pragma once

#include <string>

namespace trainer {

// The one line said on stderr when this running program lies in such a
// folder; empty when it does not.
std::string program_folder_warning();

}  // namespace trainer
