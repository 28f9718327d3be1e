// SPDX-License-Identifier: GPL-3.0-or-later
// Windows has no call that writes a list of ranges into another process: the
// trainer writes the entries one by one through WriteProcessMemory, stopping
// at the first that fails (core/game/memory_list.h).
#include "platform/memory_list.h"

namespace platform {

std::optional<std::size_t> write_memory_list_in_one_call(Word, std::span<const MemoryWrite>) { return std::nullopt; }

}  // namespace platform
