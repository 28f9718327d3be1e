// SPDX-License-Identifier: GPL-3.0-or-later
// Handles of the process routines: small numbers that name a process or a
// process snapshot until they are closed. A handle value carries the slot it
// names and that slot's generation, so a closed handle that is used again
// (or a made-up number) is recognised as invalid instead of reaching an
// object that has since taken its slot.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <optional>

#include "platform/external_library.h"
#include "platform/linux/process/process_identity.h"
#include "platform/linux/process/process_snapshot.h"

namespace platform::linux_os {

// Both return 0 when no slot is left.
Word open_process_handle(std::shared_ptr<ProcessIdentity> process);
Word open_snapshot_handle(std::unique_ptr<ProcessSnapshot> snapshot);

// The process a process handle names: its id, and what tells whether it
// still runs (nothing for the pseudo handle of the calling process, which
// always does).
struct ProcessTarget {
  pid_t pid = 0;
  std::shared_ptr<ProcessIdentity> identity;
};

// The process a process handle names (the pseudo handle of the calling
// process included); nothing for any other handle.
std::optional<ProcessTarget> process_of(Word handle);
// The snapshot a snapshot handle names, valid until the handle is closed.
ProcessSnapshot* snapshot_of(Word handle);

// Frees the handle's object; false when the handle names nothing.
bool close_handle(Word handle);

// How many handles are open now (for leak checks).
std::size_t open_handle_count();

}  // namespace platform::linux_os
