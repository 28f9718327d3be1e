// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's whole-program benchmarks (run with tools/bench_trainer.sh):
//
//   1. CPU use under full load: the real trainer on a private X server, the
//      stand-in game running, about 300 processes on the machine, all ten
//      member pages locked and both switches on. The trainer's CPU time over
//      the measured span, as a share of one core, beside the floor: a bare
//      loop making the same system calls at the same rate, measured at the
//      same time and the same way (targets: under 1% of a core, at most 2x the
//      floor).
//   2. Hot-key latency: from starting `xdotool key` to the game's value
//      changing, beside the same key delivered to a trivial client of our own
//      (target: median under 10 ms). Measured twice: without a window manager,
//      where the keys stay taken whatever window is active, and then with
//      openbox and the game's window active, where the keys follow the active
//      window (target: within 1 ms of the first median).
//   3. CPU while the active window changes ten times a second between the
//      game's window and another program's (the keys given back and taken
//      again each time), beside the trainer's CPU with the active window still.
//
//   3. With --load attached: the trainer attached to the game with nothing
//      locked, beside a bare loop doing a getdents64 pass over /proc and the
//      status line's two reads every 100 ms (target: at most 2x the floor).
//
// Usage: trainer_whole_program --trainer PATH [--seconds 20] [--processes 300] [--presses 50]
//                              [--load full|attached] [--sound-drivers null] [--screen-dump FILE.xwd]
// --sound-drivers goes to OpenAL as ALSOFT_DRIVERS: "null" (the default) mixes
// sound and throws it away, as a real device would mix it; a name that is no
// driver leaves the trainer without a sound device, which shows what the
// sound mixer costs.
// The stand-in game is found as the tests find it (TRAINER_STAND_IN_GAME overrides).
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/options.h"
#include "bench/trainer_load/cpu_time.h"
#include "bench/trainer_load/floor_loop.h"
#include "bench/trainer_load/focus_switching.h"
#include "bench/trainer_load/full_load.h"
#include "bench/trainer_load/key_latency.h"
#include "bench/trainer_load/process_count.h"
#include "bench/trainer_load/x_session.h"
#include "game/client/stand_in_game.h"
#include "tests/support/child_process.h"

namespace {

using namespace trainer_load;

struct Options {
  std::string trainer;
  int seconds = 20;
  int processes = 300;
  int presses = 50;
  std::string sound_drivers = "null";
  std::string screen_dump;  // where to save the screen when the drive fails; empty: nowhere
  Load load = Load::full;
};

Options parse(int argc, char** argv) {
  Options options;
  bench::read_options(argc, argv, [&options](const std::string& name, const std::string& value) {
    if (name == "--trainer") {
      options.trainer = value;
    } else if (name == "--seconds") {
      options.seconds = std::max(10, std::atoi(value.c_str()));
    } else if (name == "--processes") {
      options.processes = std::atoi(value.c_str());
    } else if (name == "--sound-drivers") {
      options.sound_drivers = value;
    } else if (name == "--screen-dump") {
      options.screen_dump = value;
    } else if (name == "--load") {
      if (value != "full" && value != "attached") throw std::runtime_error("--load is full or attached");
      options.load = value == "full" ? Load::full : Load::attached;
    } else if (name == "--presses") {
      options.presses = std::max(1, std::atoi(value.c_str()));
    } else {
      return false;
    }
    return true;
  });
  if (options.trainer.empty()) {
    throw std::runtime_error("usage: trainer_whole_program --trainer PATH [--seconds N] [--processes N] [--presses N] "
                             "[--sound-drivers LIST] [--screen-dump FILE]");
  }
  return options;
}

// Ends the trainer (by its id) whatever way the run leaves.
struct TrainerProcess {
  pid_t pid = 0;
  ~TrainerProcess() { test_support::stop(pid); }
};

void sleep_seconds(int seconds) {
  const timespec span{seconds, 0};
  nanosleep(&span, nullptr);
}

// Ends the floor loop (by its id) whatever way the measurement leaves.
struct FloorProcess {
  pid_t pid = 0;
  ~FloorProcess() { test_support::stop(pid, std::chrono::milliseconds(0)); }
};

void measure_cpu(pid_t trainer, pid_t game, int seconds, Load load) {
  FloorProcess floor_process{start_floor_process(game, load)};
  const pid_t floor = floor_process.pid;
  sleep_seconds(1);  // both settle into their rhythm
  const CpuTime trainer_before = cpu_time_of(trainer);
  const CpuTime floor_before = cpu_time_of(floor);
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  sleep_seconds(seconds);
  const CpuTime trainer_after = cpu_time_of(trainer);
  const CpuTime floor_after = cpu_time_of(floor);
  timespec end{};
  clock_gettime(CLOCK_MONOTONIC, &end);
  test_support::stop(floor_process.pid, std::chrono::milliseconds(0));
  const double wall = static_cast<double>(end.tv_sec - start.tv_sec) + static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e9;

  if (load == Load::full) {
    const FloorRound round = floor_round(game, capture_locked_values(game));
    std::printf("floor round every 100 ms: /proc walk of %d processes, %d reads, %d writes\n", round.processes_walked,
                round.reads, round.writes);
  } else {
    const int proc_folder = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const FloorRound round = attached_floor_round(game, proc_folder);
    close(proc_folder);
    std::printf("floor round every 100 ms: getdents64 pass over %d processes, %d reads\n", round.processes_walked,
                round.reads);
  }
  const auto share = [wall](double before, double after) { return 100.0 * (after - before) / wall; };
  const double trainer_stat = share(trainer_before.stat_seconds, trainer_after.stat_seconds);
  const double floor_stat = share(floor_before.stat_seconds, floor_after.stat_seconds);
  const double trainer_fine = share(trainer_before.schedstat_seconds, trainer_after.schedstat_seconds);
  const double floor_fine = share(floor_before.schedstat_seconds, floor_after.schedstat_seconds);
  std::printf("CPU over %.1f s, %% of one core       trainer   floor   ratio\n", wall);
  std::printf("  utime+stime (/proc/<pid>/stat)    %7.3f %7.3f %7.2f\n", trainer_stat, floor_stat,
              floor_stat > 0 ? trainer_stat / floor_stat : 0.0);
  std::printf("  run time (schedstat, ns)          %7.3f %7.3f %7.2f\n", trainer_fine, floor_fine,
              floor_fine > 0 ? trainer_fine / floor_fine : 0.0);
  std::printf("  trainer under 1%% of a core: %s; under 2%%: %s; at most 2x the floor: %s (schedstat: %s)\n",
              trainer_stat < 1.0 ? "yes" : "no", trainer_stat < 2.0 ? "yes" : "no",
              trainer_stat <= 2.0 * floor_stat ? "yes" : "no", trainer_fine <= 2.0 * floor_fine ? "yes" : "no");
}

// Gives the trainer's median.
double measure_keys(game::StandInGame& game, int presses, const char* setting) {
  const std::uint32_t position_x = game.address_of("position1_target") + 0x4;
  const KeyLatencies latencies = measure_key_latencies(static_cast<pid_t>(game.pid()), position_x, presses);
  const LatencySummary& trainer = latencies.trainer;
  const LatencySummary& floor = latencies.floor;
  std::printf("hot-key latency, %s, ms (xdotool start to effect)   median     p90  samples missed\n", setting);
  std::printf("  trainer (D/A to position 1 x in the game)  %8.2f %8.2f %6d %6d\n", trainer.median_ms, trainer.p90_ms,
              trainer.samples, trainer.missed);
  std::printf("  floor (spare key to a trivial X client)    %8.2f %8.2f %6d %6d\n", floor.median_ms, floor.p90_ms,
              floor.samples, floor.missed);
  std::printf("  trainer minus floor (medians): %.2f ms; target median under 10 ms: %s\n",
              trainer.median_ms - floor.median_ms, trainer.median_ms < 10.0 ? "met" : "MISSED");
  return trainer.median_ms;
}

xcb_window_t window_of(game::StandInGame& program) {
  return static_cast<xcb_window_t>(std::stoul(program.command("window")));
}

void measure_focus_rule(game::StandInGame& game, game::StandInGame& other, pid_t trainer, const Options& options,
                        double median_without_rule) {
  WindowManager window_manager;
  window_manager.activate(window_of(game));
  // The trainer's medians are compared straight: each round's floor is
  // printed beside them, but on a busy machine the floor's own median moves
  // by more than the 1 ms looked for.
  const double median = measure_keys(game, options.presses, "openbox, the game's window active");
  std::printf("  with the keys following the active window: median %+.2f ms against no window manager; "
              "target within 1 ms: %s\n",
              median - median_without_rule, median - median_without_rule <= 1.0 ? "met" : "MISSED");
  const FocusCpu cpu = measure_focus_cpu(window_manager, trainer, window_of(game), window_of(other),
                                         std::max(options.seconds / 2, 5));
  std::printf("CPU, %% of one core (schedstat)          trainer\n");
  std::printf("  active window still                  %7.3f\n", cpu.still_percent);
  std::printf("  active window changing 10 times/s    %7.3f  (%d changes)\n", cpu.switching_percent, cpu.switches);
  std::printf("  cost of following the active window: %.3f %% of a core\n", cpu.switching_percent - cpu.still_percent);
}

// Other work on this machine (tests, demos) may run a stand-in game of its
// own for a while; the trainer would attach to whichever comes first, so wait
// for it to end instead of measuring against the wrong game.
std::unique_ptr<game::StandInGame> start_game() {
  for (int attempt = 0;; ++attempt) {
    try {
      // The game shows a window, as under Wine, for the keys to follow.
      return std::make_unique<game::StandInGame>(game::StartOptions{.arguments = {"--window"}});
    } catch (const std::runtime_error& error) {
      if (attempt == 0) std::printf("waiting for the machine's other Kov3.exe to end: %s\n", error.what());
      if (attempt >= 300) throw;
      std::fflush(stdout);
      sleep_seconds(1);
    }
  }
}

int run(const Options& options) {
  XSession x;
  const std::unique_ptr<game::StandInGame> the_game = start_game();
  game::StandInGame& game = *the_game;
  const int missing = options.processes - process_count();
  test_support::Sleepers sleepers(missing > 0 ? missing : 0);
  std::printf("sound drivers \"%s\"; ", options.sound_drivers.c_str());
  std::printf("display %s, game %u, %d processes on the machine (%d sleepers added)\n", x.display().c_str(),
              game.pid(), process_count(), sleepers.count());

  TrainerProcess trainer;
  const WindowPlace main_window = open_trainer(options.trainer, options.sound_drivers, trainer.pid);
  if (options.load == Load::attached) {
    sleep_seconds(2);  // attached: the status line shows the game
    std::printf("attached, nothing locked\n");
    measure_cpu(trainer.pid, static_cast<pid_t>(game.pid()), options.seconds, options.load);
    return 0;
  }
  try {
    reach_full_load(game, main_window);
  } catch (...) {
    if (!options.screen_dump.empty() && save_screen(options.screen_dump)) {
      std::fprintf(stderr, "the screen is saved in %s\n", options.screen_dump.c_str());
    }
    throw;
  }
  std::printf("full load reached: ten pages locked, world-map and maze switches on (checked in the game)\n");

  measure_cpu(trainer.pid, static_cast<pid_t>(game.pid()), options.seconds, options.load);
  if (const std::string missing_parts = check_full_load(game); !missing_parts.empty()) {
    std::printf("after the measurement these no longer act:%s\n", missing_parts.c_str());
    return 1;
  }
  std::printf("full load still in place after the measurement\n");
  std::fflush(stdout);

  const double median = measure_keys(game, options.presses, "no window manager");
  // Another program with a window: the same window in a process of another
  // name, which is neither Wine's nor the trainer's.
  game::StandInGame other(
      game::StartOptions{.file_name = "notes", .arguments = {"--window"}, .require_only_game = false});
  measure_focus_rule(game, other, trainer.pid, options, median);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is known, also into a pipe
  try {
    return run(parse(argc, argv));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "trainer_whole_program: %s\n", error.what());
    return 2;
  }
}
