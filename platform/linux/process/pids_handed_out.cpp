// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/process/pids_handed_out.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstring>

namespace platform::linux_os {
namespace {

// A number running from `from` up to the end of the text or a line end.
bool number_at(const char* from, const char* end, std::uint64_t& number) {
  const auto [stop, error] = std::from_chars(from, end, number);
  return error == std::errc{} && stop != from && (stop == end || *stop == '\n');
}

}  // namespace

PidsHandedOut::Source PidsHandedOut::cheapest(int proc_folder) {
  // /proc/self names this program by its pid in the namespace /proc shows.
  char self[32];
  const ssize_t length = readlinkat(proc_folder, "self", self, sizeof self - 1);
  std::uint64_t pid = 0;
  if (length > 0 && number_at(self, self + length, pid) && pid == static_cast<std::uint64_t>(getpid())) {
    return kLastPid;
  }
  return kCreatedCount;
}

PidsHandedOut::PidsHandedOut(int proc_folder, Source source) : form_(source.form), text_(4096) {
  if (proc_folder >= 0) file_ = openat(proc_folder, source.path, O_RDONLY | O_CLOEXEC);
}

PidsHandedOut::~PidsHandedOut() {
  if (file_ >= 0) close(file_);
}

bool PidsHandedOut::read(std::uint64_t& mark) {
  if (file_ < 0) return false;
  std::size_t length = 0;
  for (;;) {
    const ssize_t got = pread(file_, text_.data(), text_.size() - 1, 0);
    if (got < 0) return false;
    length = static_cast<std::size_t>(got);
    if (length < text_.size() - 1) break;
    // Cut off: machines with many processors and interrupts have a long file.
    if (text_.size() >= 1024 * 1024) return false;
    text_.resize(text_.size() * 2);
  }
  text_[length] = '\0';
  const char* text = text_.data();
  const char* end = text + length;
  if (form_ == Form::kLastPid) {
    // "0.00 0.01 0.05 1/123 4567\n": the number after the last space.
    while (end > text && end[-1] == '\n') --end;
    const char* last = end;
    while (last > text && last[-1] != ' ') --last;
    return last > text && number_at(last, end, mark);
  }
  const char* line = std::strstr(text, "\nprocesses ");
  return line != nullptr && number_at(line + 11, end, mark);
}

}  // namespace platform::linux_os
