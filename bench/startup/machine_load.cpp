// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/startup/machine_load.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace startup_bench {

CpuTicks cpu_ticks_now() {
  std::ifstream stat("/proc/stat");
  std::string name;
  unsigned long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
  CpuTicks ticks;
  // Reads the first eight counters of the "cpu" line; a failed read or any other first name
  // returns all ticks as zero.
  if (!(stat >> name >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal) || name != "cpu") {
    return ticks;
  }
  // Nice ticks stay out of busy so that work at lowered priority is counted on its own; total adds
  // idle and iowait to both.
  ticks.busy = user + system + irq + softirq + steal;
  ticks.nice = nice;
  ticks.total = ticks.busy + nice + idle + iowait;
  return ticks;
}

std::string load_average() {
  std::ifstream loadavg("/proc/loadavg");
  std::string one, five, fifteen;
  // An unreadable file leaves the three fields empty, so only the two joining spaces come back.
  loadavg >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

std::string cpu_share_between(const CpuTicks& before, const CpuTicks& after) {
  const double total = static_cast<double>(after.total - before.total);
  // No tick difference, as when both readings failed, gives "unknown" instead of a division by
  // zero.
  if (total <= 0) return "unknown";
  char text[160];
  // Both shares are of all cores' ticks together: busy rising by 630 out of 1000 total ticks
  // prints 63%.
  std::snprintf(text, sizeof text, "%.0f%% of %ld cores busy at normal priority, %.0f%% at nice (fuzzers)",
                100.0 * static_cast<double>(after.busy - before.busy) / total, sysconf(_SC_NPROCESSORS_ONLN),
                100.0 * static_cast<double>(after.nice - before.nice) / total);
  return text;
}

}  // namespace startup_bench
