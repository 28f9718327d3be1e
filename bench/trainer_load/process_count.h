// SPDX-License-Identifier: GPL-3.0-or-later
// How long the system's process list is: the benchmarks fill it to a given
// length with idle processes (test_support::Sleepers).
#pragma once

namespace trainer_load {

// Number of processes the system lists now (the folders of /proc named by a number).
int process_count();

}  // namespace trainer_load
