// SPDX-License-Identifier: GPL-3.0-or-later
// How busy the machine was while the benchmark ran: the load average and the
// share of all cores spent on work, and on work at lowered priority (nice),
// such as the fuzzers that run beside it.
#pragma once

#include <string>

namespace startup_bench {

struct CpuTicks {
  unsigned long long busy = 0;  // user, system, interrupts, steal; without nice
  unsigned long long nice = 0;
  unsigned long long total = 0;
};

CpuTicks cpu_ticks_now();  // the "cpu" line of /proc/stat; zeros when unreadable
std::string load_average();  // the first three fields of /proc/loadavg

// "busy 63% of 2 cores, of which niced 41%" between two readings.
std::string cpu_share_between(const CpuTicks& before, const CpuTicks& after);

}  // namespace startup_bench
