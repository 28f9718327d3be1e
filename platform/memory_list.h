// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a list of ranges into another process with one call, where the
// system has such a call. This is no Windows routine and is not in the
// external function table: a program writes a list one entry after another
// through the table's WriteProcessMemory. A system that can move the whole
// list at once supplies that here, with exactly the same outcome.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/external_library.h"

namespace platform {

// One entry of a list: `size` bytes from `bytes` (the caller's memory) to
// `address` (the other process's).
struct MemoryWrite {
  Word address;
  const void* bytes;
  Word size;
};

// Writes the list into the process that `process` names (a handle from the
// external function table's OpenProcess or GetCurrentProcess), in order,
// stopping at the first entry that does not move whole; gives the number of
// entries written whole. A number short of the list means that the next entry
// failed: last_error() then holds what that entry's own WriteProcessMemory
// would have left, and nothing after it was tried. An entry of size 0 is
// written whole.
//
// Nothing (and nothing touched) where the system has no single call for it:
// the caller then writes the entries one by one.
std::optional<std::size_t> write_memory_list_in_one_call(Word process, std::span<const MemoryWrite> writes);

}  // namespace platform
