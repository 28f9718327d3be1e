// SPDX-License-Identifier: GPL-3.0-or-later
// Which program files and folders other users can change: the first such
// path from the program file up to /, for a table of ownerships.
#include "platform/linux/program_start/program_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>

namespace platform {
namespace {

// Only the relations between these ids matter: the player belongs to kPlayersGroup alone, and
// kSharedGroup is some other group.
constexpr uid_t kPlayer = 1000;
constexpr uid_t kOtherUser = 1001;
constexpr gid_t kPlayersGroup = 1000;
constexpr gid_t kSharedGroup = 100;

TEST(ProgramFolder, FirstPathOthersCanWrite) {
  // A 0755 folder owned by root can be written only by root, so it never counts as writable by
  // others.
  const PathOwnership root_folder{0, 0, S_IFDIR | 0755};
  const PathOwnership players_folder{kPlayer, kPlayersGroup, S_IFDIR | 0755};
  const PathOwnership players_file{kPlayer, kPlayersGroup, S_IFREG | 0755};
  struct Case {
    const char* what;
    std::map<std::string, PathOwnership> paths;  // those not listed: the player's folder
    const char* expected;                        // "" for none
  };
  const Case cases[] = {
      {"an installed package", {{"/usr", root_folder}, {"/usr/bin", root_folder}, {"/", root_folder}}, ""},
      {"the player's own folders", {{"/", root_folder}, {"/home", root_folder}}, ""},
      {"a folder of the player's own group", {{"/", root_folder}, {"/home", root_folder},
        {"/home/p/bin", {kPlayer, kPlayersGroup, S_IFDIR | 0775}}}, ""},
      {"a sticky folder everyone writes to, above",
       {{"/", root_folder}, {"/home", {0, 0, S_IFDIR | 01777}}}, "/home"},
      {"the program's own folder, shared with a group",
       {{"/", root_folder}, {"/home", root_folder}, {"/home/p/bin", {kPlayer, kSharedGroup, S_IFDIR | 0775}}},
       "/home/p/bin"},
      {"another user's folder", {{"/", root_folder}, {"/home", root_folder}, {"/home/p", {kOtherUser, kSharedGroup, S_IFDIR | 0755}}},
       "/home/p"},
      {"the program file itself, writable by everyone",
       {{"/", root_folder}, {"/home", root_folder}, {"/home/p/bin/trainer", {kPlayer, kPlayersGroup, S_IFREG | 0777}}},
       "/home/p/bin/trainer"},
      {"the nearest of two", {{"/", {0, 0, S_IFDIR | 01777}}, {"/home", root_folder},
        {"/home/p", {kPlayer, kPlayersGroup, S_IFDIR | 0757}}}, "/home/p"},
  };
  for (const Case& c : cases) {
    std::map<std::string, PathOwnership> paths = c.paths;
    // try_emplace adds the program file only when a case has not listed it, so the world-writable
    // case keeps its own entry.
    paths.try_emplace("/home/p/bin/trainer", players_file);
    const OwnershipQueries queries{
        [&](const std::filesystem::path& path) -> std::optional<PathOwnership> {
          const auto found = paths.find(path.string());
          // Any path a case leaves out, such as /home/p or /home/p/bin, reads as the player's own
          // 0755 folder.
          return found != paths.end() ? found->second : players_folder;
        },
        [](gid_t group) { return group == kPlayersGroup; }};
    // The search goes upward from the file, so in the nearest-of-two case /home/p (0757) is found
    // before the world-writable /. The /home case shows that the sticky bit does not excuse a
    // folder.
    const auto found = path_others_can_write("/home/p/bin/trainer", kPlayer, queries);
    // An empty result compares equal to the "" that means no such path.
    EXPECT_EQ(found.value_or(""), std::filesystem::path(c.expected)) << c.what;
  }
}

}  // namespace
}  // namespace platform
