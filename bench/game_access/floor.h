// SPDX-License-Identifier: GPL-3.0-or-later
// Measures a piece of work beside its floor (the bare system calls the same
// work needs) in the same run, and reports the ratio as benchmark counters
// (work_ns, floor_ns: CPU time per call; ratio: work_ns / floor_ns).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <limits>

namespace bench_support {

// CPU time of the calling thread, the kernel's share included: on a busy
// machine wall-clock time mostly measures the other processes.
inline double thread_cpu_nanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

template <typename Work>
double nanoseconds_per_call(Work&& work, int calls) {
  const double start = thread_cpu_nanoseconds();
  for (int i = 0; i < calls; ++i) work();
  return (thread_cpu_nanoseconds() - start) / calls;
}

// Runs work and floor in alternating batches and keeps the best batch of
// each, so that a burst of noise on the machine touches both alike.
template <typename Work, typename Floor>
void report_against_floor(benchmark::State& state, Work&& work, Floor&& floor, int calls_per_batch, int batches = 7) {
  double best_work = std::numeric_limits<double>::max();
  double best_floor = std::numeric_limits<double>::max();
  for (int b = 0; b < batches; ++b) {
    best_floor = std::min(best_floor, nanoseconds_per_call(floor, calls_per_batch));
    best_work = std::min(best_work, nanoseconds_per_call(work, calls_per_batch));
  }
  state.counters["work_ns"] = best_work;
  state.counters["floor_ns"] = best_floor;
  state.counters["ratio"] = best_work / best_floor;
}

}  // namespace bench_support
