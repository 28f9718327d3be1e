// SPDX-License-Identifier: GPL-3.0-or-later
// What the test process holds, read from /proc/self: the figures a soak test
// watches for growth.
#pragma once

#include <cstdint>
#include <string>

namespace soak_test {

struct ProcessFigures {
  std::int64_t resident_kb = 0;  // VmRSS
  int open_files = 0;            // entries of /proc/self/fd
  int threads = 0;               // entries of /proc/self/task
};

// Throws std::runtime_error when /proc/self cannot be read.
ProcessFigures process_figures();

// "rss 51234 kB, 23 open files, 9 threads".
std::string describe(const ProcessFigures& figures);

// Every thread (its id and name) and every open file (its number and what it
// refers to), one a line: what a failure shows when a count grew.
std::string threads_and_files();

}  // namespace soak_test
