// SPDX-License-Identifier: GPL-3.0-or-later
// "Kernel32.dll": the process and memory routines. Processes come from /proc,
// memory moves with process_vm_readv/process_vm_writev at the other process's
// own addresses, and handles are entries of the handle table.
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstring>

#include "platform/external_library.h"
#include "platform/linux/process/handle_table.h"
#include "platform/linux/process/libraries.h"
#include "platform/linux/process/move_failure.h"
#include "platform/win_types.h"

namespace platform::linux_os {
namespace {

using win::DWORD;
namespace error = win::error;

enum class Direction { read, write };

// ReadProcessMemory / WriteProcessMemory (handle, address, buffer, size, moved
// out). Succeeds only when every byte moved; a partial transfer is a failure
// with kPartialCopy, the count of bytes moved still reported.
Word transfer(std::span<const Word> a, Direction direction) {
  const Word handle = a[0];
  const Word address = a[1];
  void* buffer = reinterpret_cast<void*>(a[2]);
  const std::size_t size = a[3];
  auto* moved_out = reinterpret_cast<std::size_t*>(a[4]);
  if (moved_out != nullptr) *moved_out = 0;

  const std::optional<ProcessTarget> process = process_of(handle);
  if (!process) return fail(error::kInvalidHandle);
  if (size == 0) return 1;
  if (buffer == nullptr) return fail(error::kNoAccess);
  // Memory moves by id: the handle's process must still be the one running
  // under it, and still run the program it ran, or the bytes could reach a
  // program that took the id over or that the process turned into.
  ProcessIdentity* identity = process->identity.get();
  if (identity != nullptr && !identity->running(monotonic_now_ns())) return fail(error::kProcessAborted);

  const iovec local{buffer, size};
  const iovec remote{reinterpret_cast<void*>(address), size};
  const ssize_t moved = direction == Direction::read ? process_vm_readv(process->pid, &local, 1, &remote, 1, 0)
                                                     : process_vm_writev(process->pid, &local, 1, &remote, 1, 0);
  if (moved < 0) return refused_move(identity);
  if (moved_out != nullptr) *moved_out = static_cast<std::size_t>(moved);
  if (static_cast<std::size_t>(moved) != size) return fail(error::kPartialCopy);
  return 1;
}

Word create_toolhelp32_snapshot(std::span<const Word> a) {
  const DWORD flags = static_cast<DWORD>(a[0]);
  if ((flags & win::kSnapProcess) == 0) return fail(error::kInvalidParameter, win::kInvalidHandleValue);
  std::unique_ptr<ProcessSnapshot> snapshot = take_process_snapshot();
  if (!snapshot) return fail(error::kAccessDenied, win::kInvalidHandleValue);
  const Word handle = open_snapshot_handle(std::move(snapshot));
  if (handle == 0) return fail(error::kNotEnoughMemory, win::kInvalidHandleValue);
  return handle;
}

// Process32First / Process32Next (snapshot, entry record).
Word process32(std::span<const Word> a, bool first) {
  ProcessSnapshot* snapshot = snapshot_of(a[0]);
  if (snapshot == nullptr) return fail(error::kInvalidHandle);
  auto* entry = reinterpret_cast<win::ProcessEntry32*>(a[1]);
  if (entry == nullptr) return fail(error::kNoAccess);
  if (entry->size != sizeof(win::ProcessEntry32)) return fail(error::kBadLength);
  if (first) {
    snapshot->next = 0;
    snapshot->walked_to_end = false;
  }
  if (snapshot->next >= snapshot->processes.size()) {
    snapshot->walked_to_end = true;
    return fail(error::kNoMoreFiles);
  }
  const ProcessRecord& record = snapshot->processes[snapshot->next++];
  // Fields this platform does not know stay zero.
  std::memset(reinterpret_cast<char*>(entry) + sizeof entry->size, 0, sizeof *entry - sizeof entry->size);
  entry->process_id = record.pid;
  std::memcpy(entry->exe_file, record.name, sizeof entry->exe_file);
  return 1;
}

Word process32_first(std::span<const Word> a) { return process32(a, true); }
Word process32_next(std::span<const Word> a) { return process32(a, false); }

// OpenProcess (access, inherit, process id). The access asked for is not
// checked here: whether the kernel lets us at the memory is only known when
// memory moves, and the transfer then fails with kAccessDenied. The handle
// names the process running under the id now (process_identity.h).
Word open_process(std::span<const Word> a) {
  const auto pid = static_cast<pid_t>(static_cast<DWORD>(a[2]));
  if (pid <= 0) return fail(error::kInvalidParameter);
  std::shared_ptr<ProcessIdentity> process = open_process_identity(pid);
  if (!process) return fail(error::kInvalidParameter);
  const Word handle = open_process_handle(std::move(process));
  if (handle == 0) return fail(error::kNotEnoughMemory);
  return handle;
}

Word read_process_memory(std::span<const Word> a) { return transfer(a, Direction::read); }
Word write_process_memory(std::span<const Word> a) { return transfer(a, Direction::write); }

Word close_handle_routine(std::span<const Word> a) {
  if (const ProcessSnapshot* snapshot = snapshot_of(a[0])) snapshot_done(*snapshot);
  if (!close_handle(a[0])) return fail(error::kInvalidHandle);
  return 1;
}

Word get_current_process(std::span<const Word>) { return win::kCurrentProcess; }
Word get_last_error(std::span<const Word>) { return last_error(); }

constexpr ExternalRoutine kRoutines[] = {
    {"CloseHandle", 1, 1, close_handle_routine},
    {"CreateToolhelp32Snapshot", 2, 2, create_toolhelp32_snapshot},
    {"GetCurrentProcess", 3, 0, get_current_process},
    {"GetLastError", 4, 0, get_last_error},
    {"OpenProcess", 5, 3, open_process},
    {"Process32First", 6, 2, process32_first},
    {"Process32Next", 7, 2, process32_next},
    {"ReadProcessMemory", 8, 5, read_process_memory},
    {"WriteProcessMemory", 9, 5, write_process_memory},
};

constexpr ExternalLibrary kLibrary{"Kernel32.dll", kRoutines};

}  // namespace

const ExternalLibrary& kernel32_library() { return kLibrary; }

}  // namespace platform::linux_os
