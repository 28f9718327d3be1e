// SPDX-License-Identifier: GPL-3.0-or-later
// Giving up CAP_SYS_PTRACE for a while, so that a test process running as
// root is refused access the way a player's trainer is.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace trainer_test {

// Sets or clears CAP_SYS_PTRACE in the effective set of this process (it stays
// permitted, so it can be had back); false when the system refuses.
inline bool set_ptrace_capability(bool effective) {
  constexpr int kPtraceCapability = 19;  // CAP_SYS_PTRACE
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  const std::uint32_t bit = 1u << kPtraceCapability;
  if (effective) {
    if ((data[0].permitted & bit) == 0) return true;  // never had it
    data[0].effective |= bit;
  } else {
    data[0].effective &= ~bit;
  }
  return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace trainer_test
