// SPDX-License-Identifier: GPL-3.0-or-later
// The list write in one go: one process_vm_writev moves the whole list. The
// kernel stops at the first remote range it cannot reach and reports the
// bytes moved, so the failing entry is known exactly; writing on from that
// entry then gives the error the kernel has for it, which is the error that
// entry's own WriteProcessMemory would leave (kernel32.cpp).
#include "platform/memory_list.h"

#include <sys/types.h>
#include <sys/uio.h>

#include <cstdint>

#include "platform/linux/process/handle_table.h"
#include "platform/linux/process/move_failure.h"
#include "platform/win_types.h"

namespace platform {

std::optional<std::size_t> write_memory_list_in_one_call(Word handle, std::span<const MemoryWrite> writes) {
  using namespace linux_os;
  namespace error = win::error;

  const std::optional<ProcessTarget> process = process_of(handle);
  const auto none_written = [](std::uint32_t why) -> std::size_t {
    fail(why);
    return 0;
  };
  if (!process) return none_written(error::kInvalidHandle);
  if (writes.empty()) return 0;
  for (const MemoryWrite& write : writes) {
    if (write.bytes == nullptr && write.size != 0) return none_written(error::kNoAccess);
  }
  // Memory moves by id: the handle's process must still be the one running
  // under it (kernel32.cpp says why).
  ProcessIdentity* identity = process->identity.get();
  if (identity != nullptr && !identity->running(monotonic_now_ns())) return none_written(error::kProcessAborted);

  constexpr std::size_t kRangesPerCall = 64;  // well under the kernel's IOV_MAX
  iovec local[kRangesPerCall];
  iovec remote[kRangesPerCall];
  std::size_t done = 0;  // entries written whole
  while (done < writes.size()) {
    std::size_t ranges = 0;
    for (std::size_t i = done; i < writes.size() && ranges < kRangesPerCall; ++i, ++ranges) {
      local[ranges] = {const_cast<void*>(writes[i].bytes), writes[i].size};
      remote[ranges] = {reinterpret_cast<void*>(writes[i].address), writes[i].size};
    }
    const ssize_t moved = process_vm_writev(process->pid, local, ranges, remote, ranges, 0);
    if (moved < 0) {
      // Nothing of entry `done` moved: its own error.
      refused_move(identity);
      return done;
    }
    auto left = static_cast<std::size_t>(moved);
    std::size_t whole = 0;
    while (whole < ranges && left >= writes[done + whole].size) left -= writes[done + whole++].size;
    done += whole;
    // Part of an entry moved and the rest did not: a partial copy, as
    // WriteProcessMemory reports it. With no bytes of it moved, the next round
    // starts at that entry and learns its error.
    if (left != 0 || (whole == 0 && moved == 0)) {
      fail(error::kPartialCopy);
      return done;
    }
  }
  return done;
}

}  // namespace platform
