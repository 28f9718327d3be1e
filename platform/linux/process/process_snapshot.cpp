#include "platform/linux/process/process_snapshot.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform::linux_os {
namespace {

// The kernel keeps at most this many bytes of a name in `comm`.
constexpr std::size_t kCommLength = 15;

// Reads a small file of /proc relative to the open /proc folder; -1 when the
// process has gone in the meantime.
ssize_t read_proc_file(int proc_folder, const char* path, char* buffer, std::size_t size) {
  const int fd = openat(proc_folder, path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  const ssize_t length = read(fd, buffer, size);
  close(fd);
  return length;
}

bool is_process_folder(const char* name) {
  if (*name == '\0') return false;
  for (const char* c = name; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
  }
  return true;
}

std::string_view last_path_element(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

// Fills record.name for one process; false when the process has gone.
bool read_process_name(int proc_folder, const char* pid_text, ProcessRecord& record) {
  char path[64];
  std::snprintf(path, sizeof path, "%s/comm", pid_text);
  char comm[64];
  ssize_t length = read_proc_file(proc_folder, path, comm, sizeof comm);
  if (length < 0) return false;
  if (length > 0 && comm[length - 1] == '\n') --length;
  std::string_view name(comm, static_cast<std::size_t>(length));

  std::string completed;
  if (name.size() == kCommLength) {
    // Only a cut name needs the command line; every other process costs one read.
    char arguments[4096];
    std::snprintf(path, sizeof path, "%s/cmdline", pid_text);
    const ssize_t argument_length = read_proc_file(proc_folder, path, arguments, sizeof arguments);
    if (argument_length > 0) {
      const std::string_view all(arguments, static_cast<std::size_t>(argument_length));
      completed = windows_file_name(name, all.substr(0, all.find('\0')));
      name = completed;
    }
  }
  const std::size_t kept = std::min(name.size(), sizeof record.name - 1);
  std::memcpy(record.name, name.data(), kept);
  record.name[kept] = '\0';
  return true;
}

}  // namespace

std::string windows_file_name(std::string_view comm, std::string_view first_argument) {
  if (comm.size() != kCommLength) return std::string(comm);
  const std::string_view element = last_path_element(first_argument);
  if (element.size() > comm.size() && element.substr(0, comm.size()) == comm) return std::string(element);
  return std::string(comm);
}

std::unique_ptr<ProcessSnapshot> take_process_snapshot() {
  DIR* folder = opendir("/proc");
  if (folder == nullptr) return nullptr;
  const int proc_folder = dirfd(folder);
  auto snapshot = std::make_unique<ProcessSnapshot>();
  snapshot->processes.reserve(512);
  while (const dirent* entry = readdir(folder)) {
    if (!is_process_folder(entry->d_name)) continue;
    ProcessRecord& record = snapshot->processes.emplace_back();
    record.pid = static_cast<std::uint32_t>(std::strtoul(entry->d_name, nullptr, 10));
    if (!read_process_name(proc_folder, entry->d_name, record)) snapshot->processes.pop_back();
  }
  closedir(folder);
  return snapshot;
}

}  // namespace platform::linux_os
