// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/x11/window_owner.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <fstream>
#include <string_view>

namespace platform::x11 {
namespace {

// Only the text is lowered, as the suffix is already lower case, and the text must be longer than
// the suffix: "Kov3.EXE" matches, ".exe" alone does not.
bool ends_with_exe(std::string_view text) {
  constexpr std::string_view kSuffix = ".exe";
  if (text.size() <= kSuffix.size()) return false;
  const std::string_view tail = text.substr(text.size() - kSuffix.size());
  return std::equal(tail.begin(), tail.end(), kSuffix.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

std::string lower(std::string_view text) {
  std::string result(text);
  // The cast to unsigned char keeps tolower defined for bytes above 127.
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace

ProgramFacts program_facts(pid_t pid) {
  ProgramFacts facts;
  facts.this_program = pid == getpid();
  const std::string folder = "/proc/" + std::to_string(pid);
  std::ifstream comm(folder + "/comm");
  std::string name;
  if (comm && std::getline(comm, name)) facts.name = name;
  std::array<char, PATH_MAX> target{};
  // readlink adds no terminator and returns -1 when the link cannot be read (a process gone or of
  // another user), which leaves `executable` empty; passing size - 1 keeps the result inside the
  // buffer.
  const ssize_t length = readlink((folder + "/exe").c_str(), target.data(), target.size() - 1);
  if (length > 0) {
    std::string executable(target.data(), static_cast<std::size_t>(length));
    // A replaced file (an update while the program runs) keeps its old path.
    constexpr std::string_view kDeleted = " (deleted)";
    // For example, "/usr/bin/foo (deleted)" becomes "/usr/bin/foo"; a path that is only the marker
    // is kept as it is.
    if (executable.size() > kDeleted.size() && executable.ends_with(kDeleted)) {
      executable.resize(executable.size() - kDeleted.size());
    }
    facts.executable = executable;
  }
  return facts;
}

bool is_wine_loader(const std::string& executable) {
  const std::size_t slash = executable.rfind('/');
  // Only the last path component is compared, exactly and case-sensitively, so "/usr/bin/wine64"
  // matches but a file named "Wine" does not.
  const std::string file = executable.substr(slash == std::string::npos ? 0 : slash + 1);
  for (std::string_view loader : {"wine", "wine64", "wine-preloader", "wine64-preloader"}) {
    if (file == loader) return true;
  }
  // Proton keeps its Wine in <Proton folder>/dist or <Proton folder>/files
  // (GE-Proton, Proton - Experimental, ...); every program there is Wine's.
  const std::string path = lower(executable);
  for (std::string_view build : {"/dist/", "/files/"}) {
    // Every occurrence is checked, not only the first, by restarting the search one character
    // after the last hit.
    for (std::size_t at = path.find(build); at != std::string::npos; at = path.find(build, at + 1)) {
      const std::size_t slash_before = at == 0 ? std::string::npos : path.rfind('/', at - 1);
      // The folder is the path component just before the match: for
      // "/opt/ge-proton9/files/bin/wineserver" it is "ge-proton9", which contains "proton"; a
      // match at the very start gives an empty folder.
      const std::size_t folder_start = slash_before == std::string::npos ? 0 : slash_before + 1;
      if (path.substr(folder_start, at - folder_start).find("proton") != std::string::npos) return true;
    }
  }
  return false;
}

WindowOwner classify_program(const ProgramFacts& program) {
  // The order matters: this program's own process wins even when its name ends in .exe, and both
  // Wine checks come before other_program.
  if (program.this_program) return WindowOwner::this_program;
  if (program.name && ends_with_exe(*program.name)) return WindowOwner::windows_program;
  if (program.executable && is_wine_loader(*program.executable)) return WindowOwner::windows_program;
  // Only a process whose name and executable are both known is known to be
  // another program; one that went away or is another user's stays unknown.
  if (program.name && program.executable) return WindowOwner::other_program;
  return WindowOwner::unknown;
}

WindowOwner classify_window_class(const WindowFacts& window) {
  // Any part, instance or class, that ends in .exe is enough; an empty list stays unknown.
  for (const std::string& part : window.window_class) {
    if (ends_with_exe(part)) return WindowOwner::windows_program;
  }
  return WindowOwner::unknown;
}

}  // namespace platform::x11
