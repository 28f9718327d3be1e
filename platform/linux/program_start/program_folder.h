// SPDX-License-Identifier: GPL-3.0-or-later
// Whether other users can change what lies in and beside the program, by
// the owners and modes of the program's file and the folders above it (see
// platform/program_start/program_folder.h).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/program_start/program_folder.h"

namespace platform {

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

}  // namespace platform
