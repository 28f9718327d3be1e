// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/trainer_load/floor_loop.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <stdexcept>

namespace trainer_load {
namespace {

using Address = std::uint32_t;

// Reads exactly 4 bytes at a 32-bit address in the other process; a short or failed read gives
// false.
bool bare_read(pid_t pid, Address address, std::int32_t& value) {
  iovec local{&value, 4};
  iovec remote{reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), 4};
  return process_vm_readv(pid, &local, 1, &remote, 1, 0) == 4;
}

bool bare_write(pid_t pid, Address address, std::int32_t value) {
  iovec local{&value, 4};
  iovec remote{reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), 4};
  return process_vm_writev(pid, &local, 1, &remote, 1, 0) == 4;
}

// Follows base → +offsets…; false at the first read that fails.
bool walk(pid_t pid, Address base, std::initializer_list<std::int32_t> offsets, std::int32_t& value, int& reads) {
  // Every attempt counts, the failing one included. For example, offsets {0x50, 8} read the word
  // at base, then at value+0x50, then at value+8, making three reads, and value ends as the last
  // word.
  ++reads;
  if (!bare_read(pid, base, value)) return false;
  for (std::int32_t offset : offsets) {
    ++reads;
    // The addition is done on 32-bit unsigned values, so it wraps and a negative offset subtracts.
    if (!bare_read(pid, static_cast<Address>(value) + static_cast<Address>(offset), value)) return false;
  }
  return true;
}

// Lists /proc the way a process lister does: it opens each comm file and, for names that fill it,
// also reads cmdline. The contents are discarded and only the number of processes is returned.
int walk_processes() {
  DIR* folder = opendir("/proc");
  if (folder == nullptr) return 0;
  // The directory's descriptor lets openat take paths relative to /proc.
  const int proc = dirfd(folder);
  int processes = 0;
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    char path[300];
    std::snprintf(path, sizeof path, "%s/comm", entry->d_name);
    char comm[64];
    const int fd = openat(proc, path, O_RDONLY | O_CLOEXEC);
    // A process that ended between readdir and openat is not counted.
    if (fd < 0) continue;
    const ssize_t length = read(fd, comm, sizeof comm);
    close(fd);
    ++processes;
    if (length == 16) {  // 15 bytes and the line end: a cut name
      std::snprintf(path, sizeof path, "%s/cmdline", entry->d_name);
      char arguments[4096];
      const int line = openat(proc, path, O_RDONLY | O_CLOEXEC);
      if (line >= 0) {
        [[maybe_unused]] const ssize_t ignored = read(line, arguments, sizeof arguments);
        close(line);
      }
    }
  }
  closedir(folder);
  return processes;
}

constexpr Address kRoot = 0x640D80;
constexpr Address kBattlePointer = 0x63F790;
// Offsets from a member's record base of the eleven statistics and the element.
constexpr std::array<std::int32_t, 12> kLockedOffsets = {0, -160, 4, -156, -120, -148, -144, -140, -136, -132, -124, 40};

// The fields of one record in one system call, as a locked page writes them.
bool bare_write_together(pid_t pid, Address record, const std::array<std::int32_t, 12>& values) {
  // The twelve scattered fields go out in one process_vm_writev call; it succeeds only if all 48
  // bytes are written, so a partial write gives false.
  iovec local[12];
  iovec remote[12];
  for (std::size_t f = 0; f < values.size(); ++f) {
    // const_cast is needed because iovec's base pointer is non-const even when it is used as a
    // write source.
    local[f] = {const_cast<std::int32_t*>(&values[f]), 4};
    remote[f] = {reinterpret_cast<void*>(static_cast<std::uintptr_t>(record + static_cast<Address>(kLockedOffsets[f]))), 4};
  }
  return process_vm_writev(pid, local, values.size(), remote, values.size(), 0) == 4 * 12;
}

// Party slots of the ten member pages.
constexpr std::array<std::int32_t, 10> kPageSlots = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10};

}  // namespace

// For each page, it follows the chain kRoot, +0x50, +0x1B8C, +4×slot to a member object and adds
// 0x5B4 to reach the record base. A page whose walk fails keeps the zeros from
// value-initialisation.
LockedValues capture_locked_values(pid_t game) {
  LockedValues values{};
  int reads = 0;
  for (std::size_t page = 0; page < kPageSlots.size(); ++page) {
    std::int32_t object = 0;
    // The tenth page uses slot 10, so its last offset is 40.
    if (!walk(game, kRoot, {0x50, 0x1B8C, 4 * kPageSlots[page]}, object, reads)) continue;
    const Address record = static_cast<Address>(object) + 0x5B4;
    for (std::size_t f = 0; f < kLockedOffsets.size(); ++f) {
      bare_read(game, record + static_cast<Address>(kLockedOffsets[f]), values[page][f]);
    }
  }
  return values;
}

// One round of full load: a process walk, a read of the status word, a write-back of each
// reachable page's captured fields, and two single writes. `writes` counts attempts; the write
// results are ignored.
FloorRound floor_round(pid_t game, const LockedValues& values) {
  FloorRound round;
  round.processes_walked = walk_processes();
  std::int32_t value = 0;
  // With no offsets, walk reads only the word at kRoot.
  walk(game, kRoot, {}, value, round.reads);  // the status line
  for (std::size_t page = 0; page < kPageSlots.size(); ++page) {
    std::int32_t object = 0;
    if (!walk(game, kRoot, {0x50, 0x1B8C, 4 * kPageSlots[page]}, object, round.reads)) continue;
    const Address record = static_cast<Address>(object) + 0x5B4;
    ++round.writes;
    bare_write_together(game, record, values[page]);
  }
  std::int32_t member = 0;
  if (walk(game, kRoot, {0x50, 0x1B8C, 0}, member, round.reads)) {
    ++round.writes;
    bare_write(game, static_cast<Address>(member) + 0xEC, 0);
  }
  std::int32_t battle = 0;
  if (walk(game, kBattlePointer, {}, battle, round.reads)) {
    ++round.writes;
    bare_write(game, static_cast<Address>(battle) + 0x3300, 1);
  }
  return round;
}

// The lighter round counts /proc entries through the descriptor kept open for it and does one walk
// of two reads. If the open failed (-1), getdents64 fails and the count stays 0.
FloorRound attached_floor_round(pid_t game, int proc_folder) {
  FloorRound round;
  // getdents64 fills the buffer with dirent64 records, which need 8-byte alignment.
  alignas(8) char entries[32 * 1024];
  // Rewinding makes each round list /proc from the start; without it, every round after the first
  // would see no entries.
  lseek(proc_folder, 0, SEEK_SET);
  for (long filled; (filled = syscall(SYS_getdents64, proc_folder, entries, sizeof entries)) > 0;) {
    for (long at = 0; at < filled;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
      // d_reclen is the length of the whole record, so adding it moves to the next entry.
      at += entry->d_reclen;
      if (entry->d_name[0] >= '0' && entry->d_name[0] <= '9') ++round.processes_walked;
    }
  }
  std::int32_t value = 0;
  walk(game, kRoot, {0x50}, value, round.reads);
  return round;
}

// The values are captured in the parent before fork, so the child writes back what the game held
// when the floor started. The child loops until it is killed.
pid_t start_floor_process(pid_t game, Load load) {
  const LockedValues values = capture_locked_values(game);
  const int proc_folder = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot fork the floor loop");
  if (child > 0) return child;
  // Never outlive the benchmark, whatever way it ends.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have gone before the death signal was set. (Its id is
  // compared, not 1: in a pid namespace of its own the benchmark is pid 1.)
  if (getppid() != parent) _exit(0);
  // Absolute deadlines 100 ms apart keep ten rounds per second, whatever each round costs. A round
  // that overruns makes clock_nanosleep return at once, so the loop catches up.
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  for (;;) {
    if (load == Load::full) {
      floor_round(game, values);
    } else {
      attached_floor_round(game, proc_folder);
    }
    // For example, a tv_nsec of 950'000'000 plus 100'000'000 becomes 50'000'000 with tv_sec one
    // higher.
    next.tv_nsec += 100'000'000;
    if (next.tv_nsec >= 1'000'000'000) {
      next.tv_nsec -= 1'000'000'000;
      ++next.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
  }
}

}  // namespace trainer_load
