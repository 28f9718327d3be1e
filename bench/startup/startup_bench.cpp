// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's start-up benchmark (run with tools/bench_startup.sh): on a
// private X server, the trainer and a floor program are started in turn, N
// times each. For every start it measures, from outside the program:
//
//   - start-up: from just before the spawn until the first window is mapped
//     (its MapNotify on the root) and its pixels at sample points equal the
//     start picture's (read back from the X server);
//   - peak memory: ru_maxrss from wait4, after a short settle and SIGTERM.
//
// The floor is a bare frameless Qt label showing the same embedded picture.
// Targets: start-up at most 1.3x the floor, peak memory at most 1.5x.
//
// Usage: startup_bench --trainer PATH [--floor PATH] [--runs 15] [--settle-ms 300]
//                      [--timeout-ms 20000]
// The trainer runs as a player runs it: no game, OpenAL's default driver
// (ALSOFT_DRIVERS and ALSOFT_CONF are cleared) and Qt's xcb platform.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/options.h"
#include "bench/startup/machine_load.h"
#include "bench/startup/picture_samples.h"
#include "bench/startup/startup_run.h"
#include "bench/startup/window_watch.h"
#include "bench/trainer_load/x_session.h"
#include "ui/assets/assets.h"

namespace {

using namespace startup_bench;

struct Options {
  std::string trainer;
  std::string floor;
  int runs = 15;
  int settle_ms = 300;
  int timeout_ms = 20000;
};

std::string beside_this_program(const std::string& name) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? name : (self.parent_path() / name).string();
}

Options parse(int argc, char** argv) {
  Options options;
  options.floor = beside_this_program("startup_floor");
  bench::read_options(argc, argv, [&options](const std::string& name, const std::string& value) {
    if (name == "--trainer") {
      options.trainer = value;
    } else if (name == "--floor") {
      options.floor = value;
    } else if (name == "--runs") {
      options.runs = std::max(1, std::atoi(value.c_str()));
    } else if (name == "--settle-ms") {
      options.settle_ms = std::max(0, std::atoi(value.c_str()));
    } else if (name == "--timeout-ms") {
      options.timeout_ms = std::max(1000, std::atoi(value.c_str()));
    } else {
      return false;
    }
    return true;
  });
  if (options.trainer.empty()) {
    throw std::runtime_error(
        "usage: startup_bench --trainer PATH [--floor PATH] [--runs N] [--settle-ms MS] [--timeout-ms MS]");
  }
  return options;
}

struct Spread {
  double median = 0, low_quartile = 0, high_quartile = 0, minimum = 0, maximum = 0;
};

double quantile(const std::vector<double>& sorted, double q) {
  const double at = q * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<std::size_t>(at);
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

Spread spread_of(const std::vector<RunFigures>& runs, const std::function<double(const RunFigures&)>& figure) {
  std::vector<double> values;
  for (const RunFigures& run : runs) values.push_back(figure(run));
  std::sort(values.begin(), values.end());
  return {quantile(values, 0.5), quantile(values, 0.25), quantile(values, 0.75), values.front(), values.back()};
}

void print_row(const char* label, const std::vector<RunFigures>& trainer, const std::vector<RunFigures>& floor,
               const std::function<double(const RunFigures&)>& figure) {
  const Spread t = spread_of(trainer, figure);
  const Spread f = spread_of(floor, figure);
  std::printf("  %-24s %8.1f [%6.1f-%6.1f] %8.1f [%6.1f-%6.1f] %6.2f\n", label, t.median, t.low_quartile,
              t.high_quartile, f.median, f.low_quartile, f.high_quartile, f.median > 0 ? t.median / f.median : 0.0);
  std::printf("  %-24s     (min %7.1f, max %7.1f)     (min %7.1f, max %7.1f)\n", "", t.minimum, t.maximum, f.minimum,
              f.maximum);
}

// A player's environment: no sound driver chosen, no sound configuration
// file, and the toolkit picks its platform (xcb under X) itself.
void clear_test_settings() {
  for (const char* name : {"ALSOFT_DRIVERS", "ALSOFT_CONF", "QT_QPA_PLATFORM", "QT_DEBUG_PLUGINS"}) {
    if (const char* value = std::getenv(name)) {
      std::printf("cleared %s=%s for a player's environment\n", name, value);
      unsetenv(name);
    }
  }
}

int run(const Options& options) {
  clear_test_settings();
  const std::vector<PixelSample> samples = start_picture_samples(ui::assets::start_picture());
  trainer_load::XSession x;
  WindowWatch watch;

  // The start window is one column narrower than its picture; the floor
  // shows the picture whole.
  const ProgramUnderTest trainer{"trainer", {options.trainer}, 637, 467};
  const ProgramUnderTest floor{"floor", {options.floor}, 638, 467};
  std::printf("display %s; %zu sample points on the start picture; %d runs each, alternating, after one unmeasured "
              "start each; settle %d ms, then SIGTERM\n",
              x.display().c_str(), samples.size(), options.runs, options.settle_ms);

  // One start each first, so that both find their files in the page cache.
  measure_start(trainer, watch, samples, options.settle_ms, options.timeout_ms);
  measure_start(floor, watch, samples, options.settle_ms, options.timeout_ms);

  const std::string load_before = load_average();
  const CpuTicks ticks_before = cpu_ticks_now();
  std::vector<RunFigures> trainer_runs, floor_runs;
  int kills = 0;
  for (int i = 0; i < options.runs; ++i) {
    // Which goes first alternates too, so that neither always follows the other.
    const bool trainer_first = i % 2 == 0;
    for (int turn = 0; turn < 2; ++turn) {
      const bool is_trainer = (turn == 0) == trainer_first;
      const RunFigures figures =
          measure_start(is_trainer ? trainer : floor, watch, samples, options.settle_ms, options.timeout_ms);
      (is_trainer ? trainer_runs : floor_runs).push_back(figures);
      kills += figures.needed_kill ? 1 : 0;
    }
  }
  const CpuTicks ticks_after = cpu_ticks_now();

  std::printf("machine: load average %s before, %s after; during the runs %s\n", load_before.c_str(),
              load_average().c_str(), cpu_share_between(ticks_before, ticks_after).c_str());
  std::printf("  %-24s %8s %-15s %8s %-15s %6s\n", "median [p25-p75]", "trainer", "", "floor", "", "ratio");
  print_row("start-up to painted, ms", trainer_runs, floor_runs, [](const RunFigures& r) { return r.painted_ms; });
  print_row("start-up to mapped, ms", trainer_runs, floor_runs, [](const RunFigures& r) { return r.mapped_ms; });
  print_row("peak RSS (ru_maxrss), MiB", trainer_runs, floor_runs, [](const RunFigures& r) { return r.max_rss_mib; });
  print_row("VmHWM at the end, MiB", trainer_runs, floor_runs, [](const RunFigures& r) { return r.hwm_mib; });
  print_row("CPU time (user+sys), ms", trainer_runs, floor_runs, [](const RunFigures& r) { return r.cpu_ms; });
  print_row("threads after settle", trainer_runs, floor_runs,
            [](const RunFigures& r) { return static_cast<double>(r.threads); });
  if (kills > 0) std::printf("  %d starts did not end on SIGTERM within 2 s and were killed\n", kills);

  const double startup_ratio = spread_of(trainer_runs, [](const RunFigures& r) { return r.painted_ms; }).median /
                               spread_of(floor_runs, [](const RunFigures& r) { return r.painted_ms; }).median;
  const double memory_ratio = spread_of(trainer_runs, [](const RunFigures& r) { return r.max_rss_mib; }).median /
                              spread_of(floor_runs, [](const RunFigures& r) { return r.max_rss_mib; }).median;
  std::printf("targets: start-up at most 1.3x the floor: %.2fx, %s; peak memory at most 1.5x the floor: %.2fx, %s\n",
              startup_ratio, startup_ratio <= 1.3 ? "met" : "MISSED", memory_ratio,
              memory_ratio <= 1.5 ? "met" : "MISSED");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  try {
    return run(parse(argc, argv));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "startup_bench: %s\n", error.what());
    return 1;
  }
}
