// SPDX-License-Identifier: GPL-3.0-or-later
// Whether other users can change what lies in and beside the program.
//
// A program file in a folder that others can write to (a shared folder, a
// sticky /tmp-like one, a folder of another user) runs what they put there:
// libraries and plugins that a toolkit looks for beside its program, or the
// program file itself, replaced. The trainer reads nothing from beside itself,
// but the player is told once, at the start, so that they can keep it
// somewhere safe.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace trainer {

// What the check needs to know about a file or folder.
struct PathOwnership {
  uid_t owner = 0;
  gid_t group = 0;
  mode_t mode = 0;
};

struct OwnershipQueries {
  // lstat(2) of a path; none when it cannot be read.
  std::function<std::optional<PathOwnership>(const std::filesystem::path&)> ownership;
  // Whether a group holds only the player (a group of their own, as Debian
  // gives every user): its writing is the player's own.
  std::function<bool(gid_t)> group_is_players_own;
};

// The program file itself or the first folder above it, up to /, that
// another user than the player and root can write to: group- or
// other-writable (sticky or not), or owned by another user. None when there
// is no such path.
std::optional<std::filesystem::path> path_others_can_write(const std::filesystem::path& program, uid_t player,
                                                          const OwnershipQueries& queries);

// The one line said on stderr when this running program lies in such a
// folder; empty when it does not.
std::string program_folder_warning();

}  // namespace trainer
