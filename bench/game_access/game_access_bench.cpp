// SPDX-License-Identifier: GPL-3.0-or-later
// Game access against its floor of bare system calls:
//   - one read_game_value / write_game_value against one process_vm_readv /
//     process_vm_writev of 4 bytes (target: ratio at most 2);
//   - one lock tick (chain walk and twelve field writes) against the sixteen
//     bare transfers it needs (target: at most 2), and the same tick with the
//     twelve fields written together against four reads and one write;
//   - find_process_by_name called back to back with about 50 and 500 extra
//     processes against a minimal /proc walk that reads each process's comm;
//   - the search tick at its real pace (100 ms apart) with 300, 1,000 and
//     2,000 extra processes against that full walk (target: at most 1/5 at
//     1,000 and 2,000), and with 0, 10 and 100 new processes a second.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <limits>
#include <memory>
#include <span>
#include <thread>
#include <string>
#include <vector>

#include "bench/game_access/floor.h"
#include "core/game/game_memory.h"
#include "core/game/member_record.h"
#include "core/game/process_search.h"
#include "game/client/stand_in_game.h"
#include "tests/support/child_process.h"
#include "tests/support/program_table.h"

extern char** environ;

namespace {

using trainer::GameAddress;

// One stand-in game for the whole run.
game::StandInGame& the_game() {
  static std::unique_ptr<game::StandInGame> game = [] {
    test_support::bind_program_table();
    return std::make_unique<game::StandInGame>();
  }();
  return *game;
}

bool bare_read(pid_t pid, GameAddress address, std::int32_t& value) {
  iovec local{&value, 4};
  iovec remote{reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), 4};
  return process_vm_readv(pid, &local, 1, &remote, 1, 0) == 4;
}

bool bare_write(pid_t pid, GameAddress address, std::int32_t value) {
  iovec local{&value, 4};
  iovec remote{reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), 4};
  return process_vm_writev(pid, &local, 1, &remote, 1, 0) == 4;
}

void BM_ReadGameValue(benchmark::State& state) {
  game::StandInGame& game = the_game();
  const auto pid = static_cast<pid_t>(game.pid());
  const GameAddress money = game.address_of("second") + 0x4;
  for (auto _ : state) benchmark::DoNotOptimize(trainer::read_game_value(game.pid(), money));
  std::int32_t value = 0;
  bench_support::report_against_floor(
      state, [&] { benchmark::DoNotOptimize(trainer::read_game_value(game.pid(), money)); },
      [&] { benchmark::DoNotOptimize(bare_read(pid, money, value)); }, 20000);
}
BENCHMARK(BM_ReadGameValue);

void BM_WriteGameValue(benchmark::State& state) {
  game::StandInGame& game = the_game();
  const auto pid = static_cast<pid_t>(game.pid());
  const GameAddress money = game.address_of("second") + 0x4;
  std::int32_t value = 0;
  for (auto _ : state) benchmark::DoNotOptimize(trainer::write_game_value(game.pid(), money, ++value));
  bench_support::report_against_floor(
      state, [&] { benchmark::DoNotOptimize(trainer::write_game_value(game.pid(), money, ++value)); },
      [&] { benchmark::DoNotOptimize(bare_write(pid, money, ++value)); }, 20000);
}
BENCHMARK(BM_WriteGameValue);

// A member's values as the stand-in game holds them, in the field map's order.
using MemberValues = std::array<std::int32_t, 13>;
MemberValues member_values(game::StandInGame& game, int member) {
  MemberValues values{};
  for (std::size_t f = 0; f < values.size(); ++f) {
    values[f] = game.get(std::to_string(member) + " " + std::string(trainer::kMemberFieldMap[f].name));
  }
  return values;
}

// The record of party slot 5 (page 6), followed with bare reads: root, +0x50,
// +0x1B8C, the slot, then the record's offset; false at the first read that fails.
bool bare_member_record(pid_t pid, GameAddress& record) {
  std::int32_t link = 0;
  if (!bare_read(pid, 0x640D80, link)) return false;
  if (!bare_read(pid, static_cast<GameAddress>(link) + 0x50, link)) return false;
  if (!bare_read(pid, static_cast<GameAddress>(link) + 0x1B8C, link)) return false;
  if (!bare_read(pid, static_cast<GameAddress>(link) + 0x14, link)) return false;
  record = static_cast<GameAddress>(link) + 0x5B4;
  return true;
}

// Member 5's values written back by `work`, beside `floor` doing the same bare.
void lock_benchmark(benchmark::State& state, void (*work)(trainer::GameProcessId, const MemberValues&),
                    void (*floor)(pid_t, const MemberValues&)) {
  game::StandInGame& game = the_game();
  const auto pid = static_cast<pid_t>(game.pid());
  const MemberValues values = member_values(game, 5);
  for (auto _ : state) work(game.pid(), values);
  bench_support::report_against_floor(
      state, [&] { work(game.pid(), values); }, [&] { floor(pid, values); }, 2000);
}

// What a lock timer did on every tick for one page before the fields were
// written together: resolve the record, then write the eleven statistics and
// the element one by one.
void lock_tick(trainer::GameProcessId pid, const MemberValues& values) {
  const trainer::ChainResult record = trainer::resolve_member_record(pid, 6);
  if (!record.address) return;
  for (std::size_t f = 0; f < trainer::kMemberFieldMap.size(); ++f) {
    if (trainer::kMemberFieldMap[f].field == trainer::MemberField::experience) continue;  // not locked
    trainer::write_game_value(pid, trainer::field_address(*record.address, trainer::kMemberFieldMap[f].field), values[f]);
  }
}

void bare_lock_tick(pid_t pid, const MemberValues& values) {
  GameAddress record = 0;
  if (!bare_member_record(pid, record)) return;
  for (std::size_t f = 0; f < trainer::kMemberFieldMap.size(); ++f) {
    if (trainer::kMemberFieldMap[f].field == trainer::MemberField::experience) continue;
    bare_write(pid, record + static_cast<GameAddress>(trainer::kMemberFieldMap[f].offset), values[f]);
  }
}

void BM_LockTick(benchmark::State& state) { lock_benchmark(state, lock_tick, bare_lock_tick); }
BENCHMARK(BM_LockTick);

// What a lock timer does on every tick for one page as the trainer does it now:
// resolve the record, then write the eleven statistics and the element
// together, beside the floor of four reads and one write of twelve ranges.
void lock_tick_together(trainer::GameProcessId pid, const MemberValues& values) {
  const trainer::ChainResult record = trainer::resolve_member_record(pid, 6);
  if (!record.address) return;
  trainer::GameWrite writes[12];
  std::size_t count = 0;
  for (std::size_t f = 0; f < trainer::kMemberFieldMap.size(); ++f) {
    if (trainer::kMemberFieldMap[f].field == trainer::MemberField::experience) continue;  // not locked
    writes[count++] = {trainer::field_address(*record.address, trainer::kMemberFieldMap[f].field), values[f]};
  }
  trainer::write_game_values(pid, std::span<const trainer::GameWrite>(writes, count));
}

void bare_lock_tick_together(pid_t pid, const MemberValues& values) {
  GameAddress record = 0;
  if (!bare_member_record(pid, record)) return;
  iovec local[12];
  iovec remote[12];
  std::size_t count = 0;
  for (std::size_t f = 0; f < trainer::kMemberFieldMap.size(); ++f) {
    if (trainer::kMemberFieldMap[f].field == trainer::MemberField::experience) continue;
    local[count] = {const_cast<std::int32_t*>(&values[f]), 4};
    const GameAddress field = record + static_cast<GameAddress>(trainer::kMemberFieldMap[f].offset);
    remote[count++] = {reinterpret_cast<void*>(static_cast<std::uintptr_t>(field)), 4};
  }
  process_vm_writev(pid, local, count, remote, count, 0);
}

void BM_LockTickTogether(benchmark::State& state) { lock_benchmark(state, lock_tick_together, bare_lock_tick_together); }
BENCHMARK(BM_LockTickTogether);

// Sleeping processes that make the process list longer; ended (by their ids)
// when the benchmark is done.
using test_support::Sleepers;

int minimal_proc_walk() {
  int processes = 0;
  DIR* folder = opendir("/proc");
  const int proc = dirfd(folder);
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    char path[sizeof entry->d_name + 8];
    std::snprintf(path, sizeof path, "%s/comm", entry->d_name);
    const int fd = openat(proc, path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    char comm[64];
    benchmark::DoNotOptimize(read(fd, comm, sizeof comm));
    close(fd);
    ++processes;
  }
  closedir(folder);
  return processes;
}

void BM_FindProcessByName(benchmark::State& state) {
  the_game();  // binds the table
  Sleepers sleepers(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(trainer::find_process_by_name("NotRunning.exe"));
  bench_support::report_against_floor(
      state, [] { benchmark::DoNotOptimize(trainer::find_process_by_name("NotRunning.exe")); },
      [] { benchmark::DoNotOptimize(minimal_proc_walk()); }, 50);
  const int processes = minimal_proc_walk();
  state.counters["processes"] = processes;
  state.counters["work_ns_per_process"] = state.counters["work_ns"] / processes;
}
BENCHMARK(BM_FindProcessByName)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void pause_ms(int milliseconds) {
  const timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
  nanosleep(&pause, nullptr);
}

// CPU time of one search tick as the trainer runs it: ticks 100 ms apart, so
// that the names read again on the slow pass (about once a second) and the
// young processes are counted at their real share. Best of a few rounds.
double search_tick_ns(int ticks_per_round, int rounds = 3) {
  double best = std::numeric_limits<double>::max();
  for (int r = 0; r < rounds; ++r) {
    double total = 0;
    for (int t = 0; t < ticks_per_round; ++t) {
      pause_ms(100);
      const double start = bench_support::thread_cpu_nanoseconds();
      benchmark::DoNotOptimize(trainer::find_process_by_name("NotRunning.exe"));
      total += bench_support::thread_cpu_nanoseconds() - start;
    }
    best = std::min(best, total / ticks_per_round);
  }
  return best;
}

double full_walk_ns(int calls = 20, int rounds = 3) {
  double best = std::numeric_limits<double>::max();
  for (int r = 0; r < rounds; ++r) {
    best = std::min(best, bench_support::nanoseconds_per_call([] { benchmark::DoNotOptimize(minimal_proc_walk()); }, calls));
  }
  return best;
}

// The search tick with many processes that stay, beside the full walk of
// /proc reading every comm, which is what a tick cost before names were kept
// (target: at most a fifth of it at 1,000 and 2,000 extra processes).
void BM_SearchTick(benchmark::State& state) {
  the_game();
  Sleepers sleepers(static_cast<int>(state.range(0)));
  // The processes grow old first, as a desktop's are: a young process has
  // its name read on every tick, which the benchmark with new processes
  // measures.
  pause_ms(6000);
  for (int i = 0; i < 3; ++i) trainer::find_process_by_name("NotRunning.exe");  // every name known
  for (auto _ : state) benchmark::DoNotOptimize(trainer::find_process_by_name("NotRunning.exe"));
  const double floor = full_walk_ns();
  const double work = search_tick_ns(20);
  state.counters["work_ns"] = work;
  state.counters["floor_ns"] = floor;
  state.counters["ratio"] = work / floor;
  state.counters["processes"] = minimal_proc_walk();
}
BENCHMARK(BM_SearchTick)->Arg(300)->Arg(1000)->Arg(2000)->Iterations(1)->Unit(benchmark::kMicrosecond);

// Starts short-lived processes (each lives a second, as a compiler or a
// shell command might) at a steady rate on a thread of its own, whose CPU
// time is not the search's.
class ProcessChurn {
 public:
  explicit ProcessChurn(int per_second) {
    if (per_second <= 0) return;
    thread_ = std::thread([this, per_second] {
      char program[] = "sleep";
      char duration[] = "1";
      char* argv[] = {program, duration, nullptr};
      std::vector<pid_t> living;
      timespec next{};
      clock_gettime(CLOCK_MONOTONIC, &next);
      const long step_ns = 1'000'000'000L / per_second;
      while (!stop_) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) == 0) living.push_back(pid);
        std::erase_if(living, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) == p; });
        next.tv_nsec += step_ns;
        while (next.tv_nsec >= 1'000'000'000L) {
          next.tv_nsec -= 1'000'000'000L;
          ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
      }
      for (pid_t p : living) kill(p, SIGKILL);
      for (pid_t p : living) waitpid(p, nullptr, 0);
    });
  }
  ~ProcessChurn() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The search tick against the number of new processes a second (each seen
// new, read on every tick while young, then gone), with 300 processes that
// stay, beside the full walk measured meanwhile.
void BM_SearchTickWithNewProcesses(benchmark::State& state) {
  the_game();
  Sleepers sleepers(300);
  ProcessChurn churn(static_cast<int>(state.range(0)));
  pause_ms(2000);  // the churn reaches its steady number of living processes
  for (auto _ : state) benchmark::DoNotOptimize(trainer::find_process_by_name("NotRunning.exe"));
  const double work = search_tick_ns(30);
  const double floor = full_walk_ns();
  state.counters["work_ns"] = work;
  state.counters["floor_ns"] = floor;
  state.counters["ratio"] = work / floor;
  state.counters["processes"] = minimal_proc_walk();
}
BENCHMARK(BM_SearchTickWithNewProcesses)->Arg(0)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
