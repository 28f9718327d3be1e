// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/trainer_environment.h"

#include <optional>
#include <string_view>

namespace trainer {
namespace {

constexpr std::string_view kPreload = "LD_PRELOAD";
constexpr std::string_view kLibraryPath = "LD_LIBRARY_PATH";
constexpr std::string_view kSystemLibraryPath = "SYSTEM_LD_LIBRARY_PATH";

// The text before the first '='. An entry without '=' is its own whole name, so a bare
// "LD_PRELOAD" is still dropped.
std::string_view name_of(std::string_view entry) { return entry.substr(0, entry.find('=')); }

std::string_view value_of(std::string_view entry) {
  const std::size_t equals = entry.find('=');
  return equals == std::string_view::npos ? std::string_view() : entry.substr(equals + 1);
}

// Compares each '/'-separated element whole, so "/x/ubuntu12_32/lib" matches through its element
// "ubuntu12_32" while "ubuntu12_32x" does not; only "steam-runtime" is matched as a prefix.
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

// Splits on ':' and keeps the order. For example, "/a::/steam-runtime/lib:/b" becomes "/a:/b": the
// empty entry and the Steam entry are both skipped.
std::string without_steam_folders(std::string_view path) {
  std::string kept;
  for (;;) {
    const std::size_t colon = path.find(':');
    const std::string_view folder = path.substr(0, colon);
    if (!folder.empty() && !in_steam_folder(folder)) {
      if (!kept.empty()) kept += ':';
      kept += folder;
    }
    if (colon == std::string_view::npos) break;
    path.remove_prefix(colon + 1);
  }
  return kept;
}

}  // namespace

std::vector<std::string> trainer_environment(const std::vector<std::string>& environment) {
  // Found in a first pass because it may come after LD_LIBRARY_PATH in the list; when it appears
  // more than once, the last one wins.
  std::optional<std::string> system_path;
  for (const std::string& entry : environment) {
    if (name_of(entry) == kSystemLibraryPath) system_path = std::string(value_of(entry));
  }
  std::vector<std::string> result;
  for (const std::string& entry : environment) {
    const std::string_view name = name_of(entry);
    // Every LD_PRELOAD entry is dropped, whatever its value.
    if (name == kPreload) continue;
    if (name == kLibraryPath) {
      const std::string path = system_path ? *system_path : without_steam_folders(value_of(entry));
      if (!path.empty()) result.push_back(std::string(kLibraryPath) + "=" + path);
      continue;
    }
    result.push_back(entry);
  }
  return result;
}

}  // namespace trainer
