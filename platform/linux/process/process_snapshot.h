// SPDX-License-Identifier: GPL-3.0-or-later
// A list of the system's processes taken from /proc at one moment, with each
// process's executable file name as Windows would report it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::linux_os {

struct ProcessRecord {
  std::uint32_t pid = 0;
  char name[260] = {};  // zero-terminated, cut to 259 bytes
};

struct ProcessSnapshot {
  ProcessSnapshot() = default;
  ProcessSnapshot(const ProcessSnapshot&) = delete;
  ProcessSnapshot& operator=(const ProcessSnapshot&) = delete;
  // Hands the list's storage on to the next snapshot: a list of a few
  // thousand records is half a megabyte, which a fresh allocation would
  // have the kernel map and clear again on every snapshot.
  ~ProcessSnapshot();

  std::vector<ProcessRecord> processes;  // in /proc order
  std::size_t next = 0;                  // the record Process32Next gives next
  bool walked_to_end = false;            // Process32Next has said there is no more
};

// The running processes (exited ones that are not reaped yet left out), from
// a list of names kept between snapshots (process_name_cache.h). Nothing
// when /proc cannot be read.
std::unique_ptr<ProcessSnapshot> take_process_snapshot();

// Tells the process list that a caller is done with a snapshot. When the
// caller stopped before the end, the record it stopped at is what it was
// looking for: processes of that name have their state checked on every
// later snapshot, so one that exits is left out of the very next.
void snapshot_done(const ProcessSnapshot& snapshot);

// How many processes the kept list of names holds, and how many of their
// /proc files it keeps open (for leak checks).
std::size_t cached_process_count();
std::size_t kept_process_file_count();

// The executable file name of a process from its `comm` and the first argument
// of its command line. Wine and Proton put the Windows file name into `comm`,
// which the kernel cuts to 15 bytes; a cut name is completed from the last
// element of the first argument (a Windows or a Unix path, so both '\' and '/'
// separate), provided that element begins with what `comm` holds. A native
// process's `comm` is the file name it was started as.
std::string windows_file_name(std::string_view comm, std::string_view first_argument);

}  // namespace platform::linux_os
