// SPDX-License-Identifier: GPL-3.0-or-later
// What the test process holds, read from /proc/self: the figures a soak test
// watches for growth.
#pragma once

#include <cstdint>
#include <string>

namespace soak_test {

struct ProcessFigures {
  std::int64_t resident_kb = 0;  // VmRSS
  int open_files = 0;            // entries of /proc/self/fd, less the kept process files
  int threads = 0;               // entries of /proc/self/task
  // Files of other processes (/proc/PID/comm, /proc/PID/stat) that the game
  // search keeps open for the processes it reads on every listing: young
  // ones and the game. Their number follows the processes on the machine,
  // up to a fixed limit, so they are counted apart from the open files.
  int kept_process_files = 0;
};

// Throws std::runtime_error when /proc/self cannot be read.
ProcessFigures process_figures();

// "rss 51234 kB, 23 open files, 9 threads".
std::string describe(const ProcessFigures& figures);

// Every thread (its id and name) and every open file (its number and what it
// refers to), one a line: what a failure shows when a count grew.
std::string threads_and_files();

}  // namespace soak_test
