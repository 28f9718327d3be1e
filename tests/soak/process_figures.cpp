// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/soak/process_figures.h"

#include <dirent.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace soak_test {
namespace {

// Calls `visit` with the name of every entry of a folder under /proc/self,
// leaving out "." and "..", and for /proc/self/fd the listing's own
// descriptor, which is open only while the folder is read.
void for_each_entry(const std::string& folder, const std::function<void(const std::string&)>& visit) {
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) throw std::runtime_error("cannot list " + folder);
  // The descriptor number is kept as text, since reading /proc/self/fd lists the listing's own
  // descriptor among the others.
  const std::string own = std::to_string(dirfd(listing));
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || (folder == "/proc/self/fd" && name == own)) continue;
    visit(name);
  }
  closedir(listing);
}

// Whether an open file is a /proc/PID/comm or /proc/PID/stat of a process
// other than this one.
bool is_kept_process_file(const std::string& descriptor) {
  char target[512] = {};
  // readlink does not add a terminator; its length is used instead, and one byte is left spare. A
  // target longer than 511 bytes is cut.
  const ssize_t length = readlink(("/proc/self/fd/" + descriptor).c_str(), target, sizeof target - 1);
  // A failed or empty read counts the descriptor as an ordinary open file.
  if (length <= 0) return false;
  std::string_view path(target, static_cast<std::size_t>(length));
  if (!path.starts_with("/proc/")) return false;
  // 6 is the length of "/proc/".
  path.remove_prefix(6);
  const std::size_t slash = path.find('/');
  // A slash at 0 means an empty id; no slash means the path has no file part, as with /proc/PID
  // itself.
  if (slash == 0 || slash == std::string_view::npos) return false;
  const std::string_view pid = path.substr(0, slash);
  // Only a numeric id passes, so paths such as /proc/self/... or /proc/sys/... are not kept files.
  for (char digit : pid) {
    if (!std::isdigit(static_cast<unsigned char>(digit))) return false;
  }
  if (pid == std::to_string(getpid())) return false;
  const std::string_view file = path.substr(slash + 1);
  // Only the direct comm or stat of a process matches; a path under task/ does not.
  return file == "comm" || file == "stat";
}

int count_entries(const std::string& folder) {
  int count = 0;
  // In /proc/self/task the own-descriptor skip does not apply, so every thread directory is
  // counted.
  for_each_entry(folder, [&count](const std::string&) { ++count; });
  return count;
}

std::int64_t resident_kb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  // Each key is followed by its number; a non-matching line is skipped through its newline, up to
  // 65536 characters.
  while (status >> key) {
    if (key == "VmRSS:") {
      std::int64_t kb = 0;
      status >> kb;
      return kb;
    }
    status.ignore(1 << 16, '\n');
  }
  throw std::runtime_error("no VmRSS in /proc/self/status");
}

}  // namespace

ProcessFigures process_figures() {
  ProcessFigures figures;
  for_each_entry("/proc/self/fd", [&figures](const std::string& descriptor) {
    // Each descriptor lands in exactly one of the two counts.
    ++(is_kept_process_file(descriptor) ? figures.kept_process_files : figures.open_files);
  });
  figures.threads = count_entries("/proc/self/task");
  figures.resident_kb = resident_kb();
  return figures;
}

std::string describe(const ProcessFigures& figures) {
  return "rss " + std::to_string(figures.resident_kb) + " kB, " + std::to_string(figures.open_files) +
         " open files (and " + std::to_string(figures.kept_process_files) + " kept process files), " +
         std::to_string(figures.threads) + " threads";
}

std::string threads_and_files() {
  std::string lines;
  for_each_entry("/proc/self/task", [&lines](const std::string& thread) {
    std::string name;
    // If the thread ends between the listing and this read, its name stays empty.
    std::getline(std::ifstream("/proc/self/task/" + thread + "/comm"), name);
    lines += "thread " + thread + " " + name + "\n";
  });
  for_each_entry("/proc/self/fd", [&lines](const std::string& file) {
    char target[512] = {};
    const ssize_t length = readlink(("/proc/self/fd/" + file).c_str(), target, sizeof target - 1);
    // "?" marks a descriptor whose target could not be read, for example one closed after it was
    // listed.
    lines += "file " + file + " " + (length > 0 ? std::string(target, static_cast<std::size_t>(length)) : "?") + "\n";
  });
  return lines;
}

}  // namespace soak_test
