// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/soak/process_figures.h"

#include <dirent.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <stdexcept>

namespace soak_test {
namespace {

// Calls `visit` with the name of every entry of a folder under /proc/self,
// leaving out "." and "..", and for /proc/self/fd the listing's own
// descriptor, which is open only while the folder is read.
void for_each_entry(const std::string& folder, const std::function<void(const std::string&)>& visit) {
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) throw std::runtime_error("cannot list " + folder);
  const std::string own = std::to_string(dirfd(listing));
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || (folder == "/proc/self/fd" && name == own)) continue;
    visit(name);
  }
  closedir(listing);
}

int count_entries(const std::string& folder) {
  int count = 0;
  for_each_entry(folder, [&count](const std::string&) { ++count; });
  return count;
}

std::int64_t resident_kb() {
  std::ifstream status("/proc/self/status");
  std::string key;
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
  figures.open_files = count_entries("/proc/self/fd");
  figures.threads = count_entries("/proc/self/task");
  figures.resident_kb = resident_kb();
  return figures;
}

std::string describe(const ProcessFigures& figures) {
  return "rss " + std::to_string(figures.resident_kb) + " kB, " + std::to_string(figures.open_files) +
         " open files, " + std::to_string(figures.threads) + " threads";
}

std::string threads_and_files() {
  std::string lines;
  for_each_entry("/proc/self/task", [&lines](const std::string& thread) {
    std::string name;
    std::getline(std::ifstream("/proc/self/task/" + thread + "/comm"), name);
    lines += "thread " + thread + " " + name + "\n";
  });
  for_each_entry("/proc/self/fd", [&lines](const std::string& file) {
    char target[512] = {};
    const ssize_t length = readlink(("/proc/self/fd/" + file).c_str(), target, sizeof target - 1);
    lines += "file " + file + " " + (length > 0 ? std::string(target, static_cast<std::size_t>(length)) : "?") + "\n";
  });
  return lines;
}

}  // namespace soak_test
