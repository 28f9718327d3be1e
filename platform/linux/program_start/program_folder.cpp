// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/program_start/program_folder.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace platform {
namespace {

bool others_can_write(const PathOwnership& path, uid_t player, const OwnershipQueries& queries) {
  // A path owned by neither the player nor root can be written by its owner, whatever its mode.
  if (path.owner != player && path.owner != 0) return true;
  // Other-writable counts even when the sticky bit is set, as the header states.
  if ((path.mode & S_IWOTH) != 0) return true;
  return (path.mode & S_IWGRP) != 0 && !queries.group_is_players_own(path.group);
}

std::optional<PathOwnership> lstat_ownership(const std::filesystem::path& path) {
  struct stat status {};
  // lstat does not follow a final symlink. A path it cannot read yields nothing, which the walk
  // skips.
  if (lstat(path.c_str(), &status) != 0) return std::nullopt;
  return PathOwnership{status.st_uid, status.st_gid, status.st_mode};
}

// A group named as the player, with no member listed but the player.
bool group_of_players_own(gid_t group, uid_t player) {
  // An entry too large for this buffer makes getpwuid_r fail, so the group is not counted as the
  // player's own.
  std::vector<char> buffer(16384);
  passwd user{};
  passwd* user_found = nullptr;
  if (getpwuid_r(player, &user, buffer.data(), buffer.size(), &user_found) != 0 || user_found == nullptr) return false;
  const std::string name = user.pw_name;
  // Only the player's primary group can count as their own.
  if (user.pw_gid != group) return false;
  std::vector<char> group_buffer(65536);
  ::group entry{};
  ::group* group_found = nullptr;
  if (getgrgid_r(group, &entry, group_buffer.data(), group_buffer.size(), &group_found) != 0 || group_found == nullptr) {
    return false;
  }
  if (name != entry.gr_name) return false;
  // An empty member list passes; any listed member other than the player makes the group shared.
  for (char** member = entry.gr_mem; *member != nullptr; ++member) {
    if (name != *member) return false;
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> path_others_can_write(const std::filesystem::path& program, uid_t player,
                                                          const OwnershipQueries& queries) {
  // Removes "." and ".." lexically, so the parent walk below never steps back into a folder it has
  // already checked.
  std::filesystem::path path = program.lexically_normal();
  while (true) {
    if (const std::optional<PathOwnership> ownership = queries.ownership(path)) {
      if (others_can_write(*ownership, player, queries)) return path;
    }
    // For /home/p/bin/t the checks go t, bin, p, home, /; the walk stops after checking the root.
    if (path == path.root_path() || !path.has_relative_path()) return std::nullopt;
    path = path.parent_path();
  }
}

std::optional<OpenProgramPath> program_path_others_can_write() {
  std::error_code error;
  // canonical resolves every symlink, so the walk checks the folders the file really lies in; if
  // it fails, nothing is reported.
  const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
  if (error) return std::nullopt;
  const uid_t player = getuid();
  const OwnershipQueries queries{lstat_ownership, [player](gid_t group) { return group_of_players_own(group, player); }};
  const std::optional<std::filesystem::path> open_path = path_others_can_write(program, player, queries);
  if (!open_path) return std::nullopt;
  // The flag is true when the program file itself, not a folder above it, is the writable path.
  return OpenProgramPath{*open_path, *open_path == program};
}

}  // namespace platform
