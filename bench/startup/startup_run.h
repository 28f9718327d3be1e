// SPDX-License-Identifier: GPL-3.0-or-later
// One measured start of a program: from just before it is spawned until its
// first window is mapped and shows the start picture, then its peak memory.
#pragma once

#include <string>
#include <vector>

#include "bench/startup/picture_samples.h"
#include "bench/startup/window_watch.h"

namespace startup_bench {

struct ProgramUnderTest {
  std::string name;  // for messages
  std::vector<std::string> argv;
  int window_width = 0;
  int window_height = 0;
};

struct RunFigures {
  double mapped_ms = 0;     // spawn to the window's MapNotify
  double painted_ms = 0;    // spawn to the sample points showing the picture
  double max_rss_mib = 0;   // ru_maxrss from wait4
  double hwm_mib = 0;       // VmHWM of /proc/<pid>/status just before the end
  double cpu_ms = 0;        // user + system time from wait4
  int threads = 0;          // threads running after the settle
  bool needed_kill = false; // SIGTERM did not end it within the grace
};

// Starts the program, waits for its window and picture, lets it settle for
// `settle_ms`, ends it with SIGTERM (SIGKILL after a grace of two seconds) and
// reaps it with wait4. Throws std::runtime_error when the window or picture
// does not appear within `timeout_ms` or the program ends early; the program
// is ended and reaped either way.
RunFigures measure_start(const ProgramUnderTest& program, WindowWatch& watch, const std::vector<PixelSample>& samples,
                         int settle_ms, int timeout_ms);

}  // namespace startup_bench
