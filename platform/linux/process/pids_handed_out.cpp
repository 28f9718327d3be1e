// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/process/pids_handed_out.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace platform::linux_os {

PidsHandedOut::PidsHandedOut(int proc_folder, const char* path) : text_(4096) {
  if (proc_folder >= 0) file_ = openat(proc_folder, path, O_RDONLY | O_CLOEXEC);
}

PidsHandedOut::~PidsHandedOut() {
  if (file_ >= 0) close(file_);
}

bool PidsHandedOut::read(std::uint64_t& mark) {
  if (file_ < 0) return false;
  for (;;) {
    const ssize_t length = pread(file_, text_.data(), text_.size() - 1, 0);
    if (length < 0) return false;
    if (static_cast<std::size_t>(length) < text_.size() - 1) {
      text_[static_cast<std::size_t>(length)] = '\0';
      break;
    }
    // Cut off: machines with many processors and interrupts have a long file.
    if (text_.size() >= 1024 * 1024) return false;
    text_.resize(text_.size() * 2);
  }
  const char* line = std::strstr(text_.data(), "\nprocesses ");
  if (line == nullptr) return false;
  char* end = nullptr;
  mark = std::strtoull(line + 11, &end, 10);
  return end != line + 11;
}

}  // namespace platform::linux_os
