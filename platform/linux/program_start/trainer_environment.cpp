// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/program_start/trainer_environment.h"

#include <optional>
#include <string_view>
#include <utility>

namespace platform {
namespace {

constexpr std::string_view kPreload = "LD_PRELOAD";
constexpr std::string_view kAudit = "LD_AUDIT";
constexpr std::string_view kLibraryPath = "LD_LIBRARY_PATH";
constexpr std::string_view kSystemLibraryPath = "SYSTEM_LD_LIBRARY_PATH";

std::string_view name_of(std::string_view entry) { return entry.substr(0, entry.find('=')); }

std::string_view value_of(std::string_view entry) {
  const std::size_t equals = entry.find('=');
  return equals == std::string_view::npos ? std::string_view() : entry.substr(equals + 1);
}

bool in_steam_folder(std::string_view folder) {
  while (!folder.empty()) {
    const std::size_t slash = folder.find('/');
    const std::string_view element = folder.substr(0, slash);
    if (element == "ubuntu12_32" || element == "ubuntu12_64" || element.starts_with("steam-runtime")) return true;
    if (slash == std::string_view::npos) break;
    folder.remove_prefix(slash + 1);
  }
  return false;
}

// The loader reads a folder that does not begin with "/" (an empty entry,
// ".", "lib", "../x") relative to the working folder, which a launched
// trainer shares with the game: the game's own folder, with its libraries.
bool is_absolute(std::string_view folder) { return folder.starts_with('/'); }

std::string trainer_library_path(std::string_view path) {
  std::string kept;
  for (;;) {
    const std::size_t colon = path.find(':');
    const std::string_view folder = path.substr(0, colon);
    if (is_absolute(folder) && !in_steam_folder(folder)) {
      if (!kept.empty()) kept += ':';
      kept += folder;
    }
    if (colon == std::string_view::npos) break;
    path.remove_prefix(colon + 1);
  }
  return kept;
}

// The first entry of that name, as getenv() and the loader read it.
std::optional<std::string_view> find(const std::vector<std::string>& environment, std::string_view name) {
  for (const std::string& entry : environment) {
    if (name_of(entry) == name) return value_of(entry);
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> trainer_environment(const std::vector<std::string>& environment) {
  const std::optional<std::string_view> library_path = find(environment, kLibraryPath);
  const std::optional<std::string_view> system_path = find(environment, kSystemLibraryPath);
  std::vector<std::string> result;
  bool path_placed = false;
  for (const std::string& entry : environment) {
    const std::string_view name = name_of(entry);
    if (name == kPreload || name == kAudit) continue;
    if (name == kLibraryPath) {
      // In the place of the first entry, once.
      if (std::exchange(path_placed, true)) continue;
      const std::string path = trainer_library_path(system_path ? *system_path : *library_path);
      if (!path.empty()) result.push_back(std::string(kLibraryPath) + "=" + path);
      continue;
    }
    result.push_back(entry);
  }
  return result;
}

}  // namespace platform
