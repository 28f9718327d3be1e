// SPDX-License-Identifier: GPL-3.0-or-later
// CPU time a process has used so far, all its threads and the kernel's work
// for it included, read from /proc as a stranger would read it.
#pragma once

#include <sys/types.h>

namespace trainer_load {

struct CpuTime {
  double stat_seconds = 0;      // utime + stime of /proc/<pid>/stat (clock ticks, coarse)
  double schedstat_seconds = 0; // run time of /proc/<pid>/task/*/schedstat (nanoseconds, fine)
};

// Throws std::runtime_error when the process is gone.
CpuTime cpu_time_of(pid_t pid);

}  // namespace trainer_load
