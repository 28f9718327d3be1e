// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/program_folder.h"

#include <optional>

#include "platform/program_start/program_folder.h"

namespace trainer {

// Empty when the platform check finds no path others can write; otherwise one line that names the
// path and says whether it is the program's own file or a folder above it.
std::string program_folder_warning() {
  const std::optional<platform::OpenProgramPath> open_path = platform::program_path_others_can_write();
  if (!open_path) return {};
  return "veldaran3-trainer: warning: other users can write to " + open_path->path.string() +
         (open_path->program_file ? " (this program's file)" : " (a folder this program lies in)") +
         ": what they put there could run as you. Keep the trainer where only you or root can change it, "
         "such as ~/.local/bin or an installed package.";
}

}  // namespace trainer
