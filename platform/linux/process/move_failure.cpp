// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/process/move_failure.h"

#include <cerrno>

#include "platform/win_types.h"

namespace platform::linux_os {
namespace {

namespace error = win::error;

// Maps the errno of a refused process_vm_readv or process_vm_writev to a last error: EFAULT and
// ENOMEM mean an unreachable address and become kPartialCopy, while EPERM and EACCES become
// kAccessDenied.
win::DWORD transfer_error(int error_number) {
  switch (error_number) {
    case EPERM:
    case EACCES:
      return error::kAccessDenied;
    case EFAULT:
    case ENOMEM:
      return error::kPartialCopy;
    case ESRCH:
      return error::kProcessAborted;
    case EINVAL:
      return error::kInvalidParameter;
    default:
      return error::kGenFailure;
  }
}

}  // namespace

Word fail(std::uint32_t error_number, Word result) {
  set_last_error(error_number);
  return result;
}

Word refused_move(ProcessIdentity* identity) {
  // errno is taken at once, before a later call can overwrite it.
  const int failure = errno;
  // With ESRCH, no process has the id any more, so running() answers false from then on without
  // asking the kernel.
  if (failure == ESRCH && identity != nullptr) identity->mark_ended();
  return fail(transfer_error(failure));
}

}  // namespace platform::linux_os
