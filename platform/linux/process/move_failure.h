// SPDX-License-Identifier: GPL-3.0-or-later
// How a memory move the kernel refused is reported: the last error it leaves,
// so that a refused access (the kernel's ptrace check: another user's
// process, Yama ptrace_scope, no CAP_SYS_PTRACE) can be told from an address
// that holds nothing.
#pragma once

#include <cstdint>

#include "platform/external_library.h"
#include "platform/linux/process/process_identity.h"

namespace platform::linux_os {

// Sets the last error and gives `result`, the routine's failure value.
Word fail(std::uint32_t error_number, Word result = 0);

// The move that failed with errno as the failure the routine reports. A
// process found gone is marked ended, so that no later move through a handle
// of it reaches a program given its id.
Word refused_move(ProcessIdentity* identity);

}  // namespace platform::linux_os
