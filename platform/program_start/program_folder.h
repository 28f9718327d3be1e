// SPDX-License-Identifier: GPL-3.0-or-later
// Whether other users can change what lies in and beside the program.
//
// A program file in a folder that others can write to (a shared folder, a
// sticky /tmp-like one, a folder of another user) runs what they put there:
// libraries and plugins that a toolkit looks for beside its program, or the
// program file itself, replaced. Who may write where is the system's
// business; the program tells the player.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

struct OpenProgramPath {
  std::filesystem::path path;
  // The path is the program's file itself, not a folder it lies in.
  bool program_file = false;
};

// The running program's file, or the first folder above it, that a user
// other than the player (and the system's administrator) can write to; none
// when there is no such path or the program's file cannot be found.
std::optional<OpenProgramPath> program_path_others_can_write();

}  // namespace platform
