// SPDX-License-Identifier: GPL-3.0-or-later
// A file of one process under /proc kept open between listings. Reading it
// again is one pread from its start, which has the kernel produce the text
// afresh, instead of an open, a read and a close. It only ever reads the
// process it was opened for: once that process has been reaped the read
// fails, even when the pid names another process by then.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <utility>

namespace platform::linux_os {

class KeptProcFile {
 public:
  KeptProcFile() = default;
  ~KeptProcFile() { close_file(); }
  KeptProcFile(KeptProcFile&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)), open_count_(std::exchange(other.open_count_, nullptr)) {}
  KeptProcFile& operator=(KeptProcFile&& other) noexcept {
    if (this != &other) {
      close_file();
      fd_ = std::exchange(other.fd_, -1);
      open_count_ = std::exchange(other.open_count_, nullptr);
    }
    return *this;
  }
  KeptProcFile(const KeptProcFile&) = delete;
  KeptProcFile& operator=(const KeptProcFile&) = delete;

  bool is_open() const { return fd_ >= 0; }

  // Takes `fd` over; `open_count` counts the kept files of their owner.
  void keep(int fd, std::size_t* open_count) {
    close_file();
    fd_ = fd;
    open_count_ = open_count;
    ++*open_count_;
  }

  // The file's text from its start; -1 once the process has gone.
  ssize_t read_again(char* buffer, std::size_t size) const { return pread(fd_, buffer, size, 0); }

  void close_file() {
    if (fd_ < 0) return;
    close(fd_);
    fd_ = -1;
    --*open_count_;
  }

 private:
  int fd_ = -1;
  std::size_t* open_count_ = nullptr;
};

}  // namespace platform::linux_os
