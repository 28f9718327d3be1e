// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/program_start/program_file.h"

#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view kDeleted = " (deleted)";
constexpr std::size_t kProcessNameLength = 15;

// Reads /proc/self/maps whole with system calls: it is read while the
// process is about to run itself again.
std::string read_maps() {
  std::string text;
  const int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return text;
}

std::string link_target(const char* link) {
  char target[PATH_MAX];
  const ssize_t length = readlink(link, target, sizeof target - 1);
  return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

// The first loaded segment of every object the loader has loaded: the
// program first (whoever started it), then the shared libraries and the
// loader itself.
int first_segments(dl_phdr_info* info, std::size_t, void* data) {
  std::uintptr_t address = 0;
  for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
    if (info->dlpi_phdr[i].p_type == PT_LOAD) {
      address = info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
      break;
    }
  }
  static_cast<std::vector<std::uintptr_t>*>(data)->push_back(address);
  return 0;
}

std::vector<std::uintptr_t> loaded_objects() {
  std::vector<std::uintptr_t> addresses;
  dl_iterate_phdr(first_segments, &addresses);
  return addresses;
}

// Takes the next blank-separated word off the front of `line`.
std::string_view next_word(std::string_view& line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    line = {};
    return {};
  }
  line.remove_prefix(start);
  const std::size_t end = line.find(' ');
  const std::string_view word = line.substr(0, end);
  line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  return word;
}

bool read_hex(std::string_view text, unsigned long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return error == std::errc() && end == text.data() + text.size();
}

// The kernel writes a line end in a name as "\012".
std::string unescaped(std::string_view name) {
  std::string result;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name.substr(i, 4) == "\\012") {
      result += '\n';
      i += 3;
    } else {
      result += name[i];
    }
  }
  return result;
}

}  // namespace

std::optional<ProgramFile> file_mapped_at(std::string_view maps, unsigned long address) {
  while (!maps.empty()) {
    const std::size_t end_of_line = maps.find('\n');
    std::string_view line = maps.substr(0, end_of_line);
    maps.remove_prefix(end_of_line == std::string_view::npos ? maps.size() : end_of_line + 1);

    // start-end perms offset major:minor inode path
    const std::string_view range = next_word(line);
    const std::size_t dash = range.find('-');
    unsigned long start = 0;
    unsigned long end = 0;
    if (dash == std::string_view::npos || !read_hex(range.substr(0, dash), start) ||
        !read_hex(range.substr(dash + 1), end) || address < start || address >= end) {
      continue;
    }
    next_word(line);  // permissions
    next_word(line);  // offset
    next_word(line);  // device
    if (next_word(line) == "0") return std::nullopt;  // inode 0: anonymous memory
    // The path is the rest of the line after the blanks that align it; it
    // may hold blanks itself.
    const std::size_t path_start = line.find_first_not_of(' ');
    if (path_start == std::string_view::npos || line[path_start] != '/') return std::nullopt;
    std::string_view path = line.substr(path_start);
    const bool deleted = path.ends_with(kDeleted);
    if (deleted) path.remove_suffix(kDeleted.size());
    return ProgramFile{unescaped(path), deleted};
  }
  return std::nullopt;
}

std::optional<ProgramFile> program_file() {
  const std::vector<std::uintptr_t> objects = loaded_objects();
  if (objects.empty() || objects.front() == 0) return std::nullopt;
  return file_mapped_at(read_maps(), objects.front());
}

std::optional<ProgramFile> loader_that_started_this() {
  const std::string self = link_target("/proc/self/exe");
  const std::vector<std::uintptr_t> objects = loaded_objects();
  const std::string maps = read_maps();
  // The kernel ran a shared object that the program has loaded: only the
  // dynamic loader is both.
  for (std::size_t i = 1; i < objects.size(); ++i) {
    std::optional<ProgramFile> library = file_mapped_at(maps, objects[i]);
    if (library && !library->deleted && library->path == self) return library;
  }
  return std::nullopt;
}

bool started_by_its_path(const ProgramFile& program) {
  return link_target("/proc/self/exe") == program.path + std::string(program.deleted ? kDeleted : "");
}

std::string process_name_of(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  return std::string(path.substr(0, kProcessNameLength));
}

}  // namespace platform
