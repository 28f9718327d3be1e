// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/trainer_load/cpu_time.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace trainer_load {
namespace {

double stat_seconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(file, line)) throw std::runtime_error("process " + std::to_string(pid) + " is gone");
  // The name in parentheses may hold blanks; the fields after it are plain.
  const std::size_t close = line.rfind(')');
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  unsigned long long utime = 0;
  unsigned long long stime = 0;
  // After the name: state(3) ... utime is field 14, stime field 15.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) utime = std::stoull(field);
    if (number == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The threads that ended before the reading are not counted here, which is
// why the coarse figure of /proc/<pid>/stat is kept beside it.
double schedstat_seconds(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* folder = opendir(tasks.c_str());
  if (folder == nullptr) return 0;
  unsigned long long nanoseconds = 0;
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    std::ifstream file(tasks + "/" + entry->d_name + "/schedstat");
    unsigned long long run = 0;
    if (file >> run) nanoseconds += run;
  }
  closedir(folder);
  return static_cast<double>(nanoseconds) / 1e9;
}

}  // namespace

CpuTime cpu_time_of(pid_t pid) { return {stat_seconds(pid), schedstat_seconds(pid)}; }

}  // namespace trainer_load
