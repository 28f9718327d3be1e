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
  enum class Form {
    // The last pid handed out in the reader's pid namespace: the last field
    // of /proc/loadavg. A process created in a namespace below gets a pid
    // here too. A few microseconds cheaper a read than the count, which the
    // kernel writes out with a line for every processor and interrupt.
    kLastPid,
    // The count of processes and threads created since boot in any pid
    // namespace: the "processes" line of /proc/stat. It never goes back.
    kCreatedCount,
  };
  struct Source {
    const char* path;  // relative to /proc, or absolute
    Form form;
  };
  static constexpr Source kLastPid{"loadavg", Form::kLastPid};
  static constexpr Source kCreatedCount{"stat", Form::kCreatedCount};

  // The last pid when /proc (the open folder `proc_folder`) shows this
  // program's own pid namespace, so that every pid in it was handed out by
  // that namespace; otherwise the count.
  static Source cheapest(int proc_folder);

  // Opens the source's file; tests hand in a file of their own to hold the
  // number still.
  PidsHandedOut(int proc_folder, Source source);
  ~PidsHandedOut();
  PidsHandedOut(const PidsHandedOut&) = delete;
  PidsHandedOut& operator=(const PidsHandedOut&) = delete;

  Form form() const { return form_; }

  // The number now; false when it cannot be read.
  bool read(std::uint64_t& mark);

 private:
  int file_ = -1;
  Form form_;
  std::vector<char> text_;
};

}  // namespace platform::linux_os
