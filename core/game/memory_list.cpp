// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/memory_list.h"

#include <optional>

#include "core/external_functions.h"

namespace trainer {

std::size_t write_memory_list(rt::Word process, std::span<const platform::MemoryWrite> writes) {
  const std::optional<std::size_t> written = platform::write_memory_list_in_one_call(process, writes);
  // An empty optional means the platform has no single call for a list. The entries are then
  // written one by one, which stops at the same entry as that call.
  return written ? *written : write_memory_entries(process, writes);
}

std::size_t write_memory_entries(rt::Word process, std::span<const platform::MemoryWrite> writes) {
  for (std::size_t i = 0; i < writes.size(); ++i) {
    const platform::MemoryWrite& entry = writes[i];
    // The last argument 0 passes no place for a byte count, so only the call's nonzero return is
    // taken as success.
    const rt::Word written =
        call_external(ExternalFunction::WriteProcessMemory,
                      {process, entry.address, reinterpret_cast<rt::Word>(entry.bytes), entry.size, 0});
    // Returning i gives the number of entries written before the failing one, and leaves that
    // entry's error in place for the caller.
    if (written == 0) return i;
  }
  return writes.size();
}

}  // namespace trainer
