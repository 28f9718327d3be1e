// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's list write: several ranges written into one process, in the
// list's order, stopping at the first that does not move whole. It is no
// routine of the external function table (no Windows library has it): the
// trainer writes the entries one by one through the table's
// WriteProcessMemory, or takes the system's single call for the whole list
// where the platform has one (platform/memory_list.h), which ends the same.
#pragma once

#include <cstddef>
#include <span>

#include "platform/memory_list.h"
#include "runtime/api.h"

namespace trainer {

// Writes the list into the process `process` names (a handle from the
// table's OpenProcess or GetCurrentProcess) and gives the number of entries
// written whole; when that is short of the list, the next entry failed with
// the last error its WriteProcessMemory left, and nothing after it was tried.
std::size_t write_memory_list(rt::Word process, std::span<const platform::MemoryWrite> writes);

// The same, always one entry after another through the table's
// WriteProcessMemory: the way on a system without a single call, and the
// outcome that call must match.
std::size_t write_memory_entries(rt::Word process, std::span<const platform::MemoryWrite> writes);

}  // namespace trainer
