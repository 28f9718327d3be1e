// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the trainer's CPU use under full load: a bare loop that makes
// the same system calls at the same rate as the trainer's timers do, and
// nothing else. Every 100 ms:
//   - the game search: one walk of /proc reading every process's comm (and
//     the command line of those whose comm is cut at 15 bytes);
//   - the status line: one read of the root pointer;
//   - each of the ten locked member pages: the record chain (four reads) and
//     one write of twelve fields together (eleven statistics and the element);
//   - the world-map switch: four reads and one write;
//   - the maze switch: one read and one write.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>

namespace trainer_load {

// Counts of one round, for the report.
struct FloorRound {
  int processes_walked = 0;
  int reads = 0;
  int writes = 0;  // system calls: a page's twelve fields are one
};

// What the ten locked pages write: eleven statistics and the element each.
using LockedValues = std::array<std::array<std::int32_t, 12>, 10>;

// The values the ten pages' records hold now (read outside the measurement).
LockedValues capture_locked_values(pid_t game);

// One round against the game `game`, writing `values` as the locks do.
FloorRound floor_round(pid_t game, const LockedValues& values);

// The floor of the trainer attached with nothing locked, every 100 ms: one
// getdents64 pass over an open /proc (the least a search can do to see what
// changed) and the status line's two reads (the root pointer and the second
// pointer).
FloorRound attached_floor_round(pid_t game, int proc_folder);

enum class Load { full, attached };

// Starts a child process that runs floor_round (with the values the records
// hold at its start) or attached_floor_round every 100 ms, until it is ended
// (stop_child). Its CPU time is read the same way as the trainer's.
pid_t start_floor_process(pid_t game, Load load = Load::full);

}  // namespace trainer_load
