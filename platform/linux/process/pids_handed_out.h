// SPDX-License-Identifier: GPL-3.0-or-later
// A number that moves whenever the kernel hands out a pid: while it stands
// still, no process (nor thread) can have been created since it was read, so
// nothing new can have appeared in /proc and no pid can have been reused.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::linux_os {

class PidsHandedOut {
 public:
  // The kernel's count of processes and threads created since boot: the
  // "processes" line of /proc/stat. It moves with every creation in any pid
  // namespace and never goes back.
  static constexpr const char* kCreatedCount = "stat";

  // Opens `path` (relative to the open /proc folder `proc_folder`, or
  // absolute: tests hand in a file of their own to hold the number still).
  PidsHandedOut(int proc_folder, const char* path);
  ~PidsHandedOut();
  PidsHandedOut(const PidsHandedOut&) = delete;
  PidsHandedOut& operator=(const PidsHandedOut&) = delete;

  // The number now; false when it cannot be read.
  bool read(std::uint64_t& mark);

 private:
  int file_ = -1;
  std::vector<char> text_;
};

}  // namespace platform::linux_os
