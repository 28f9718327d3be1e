// SPDX-License-Identifier: GPL-3.0-or-later
// "Kernel32.dll": the process and memory routines. Processes come from /proc,
// memory moves with process_vm_readv/process_vm_writev at the other process's
// own addresses, and handles are entries of the handle table.
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/external_library.h"
#include "platform/linux/process/handle_table.h"
#include "platform/linux/process/libraries.h"
#include "platform/win_types.h"

namespace platform::linux_os {
namespace {

using win::DWORD;
namespace error = win::error;

Word fail(DWORD error_number, Word result = 0) {
  set_last_error(error_number);
  return result;
}

// The last error a failed transfer leaves, so that a refused access (the
// kernel's ptrace check: another user's process, Yama ptrace_scope, no
// CAP_SYS_PTRACE) can be told from an address that holds nothing.
DWORD transfer_error(int error_number) {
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

enum class Direction { read, write };

// The move the kernel refused, as the failure the routine reports. A process
// found gone is marked ended, so that no later move through a handle of it
// reaches a program given its id.
Word refused_move(ProcessIdentity* identity) {
  const int failure = errno;
  if (failure == ESRCH && identity != nullptr) identity->mark_ended();
  return fail(transfer_error(failure));
}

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

// WriteProcessMemoryList (handle, list of MemoryWrite, count, entries written
// out): the list's writes in order, stopping at the first that does not move
// all its bytes. Succeeds when every entry was written; otherwise fails with
// the last error that entry's own WriteProcessMemory would leave, the count of
// whole entries written before it reported.
//
// No Windows library has this routine: on Windows it is supplied beside the
// table as a loop of WriteProcessMemory calls with exactly this outcome. Here
// one process_vm_writev moves the whole list; the kernel stops at the first
// remote range it cannot reach and reports the bytes moved, so the failing
// entry is known exactly; writing on from that entry then gives the error the
// kernel has for it.
Word write_process_memory_list(std::span<const Word> a) {
  const Word handle = a[0];
  const auto* writes = reinterpret_cast<const win::MemoryWrite*>(a[1]);
  const std::size_t count = a[2];
  auto* written_out = reinterpret_cast<std::size_t*>(a[3]);
  if (written_out != nullptr) *written_out = 0;

  const std::optional<ProcessTarget> process = process_of(handle);
  if (!process) return fail(error::kInvalidHandle);
  if (count == 0) return 1;
  if (writes == nullptr) return fail(error::kNoAccess);
  for (std::size_t i = 0; i < count; ++i) {
    if (writes[i].bytes == nullptr && writes[i].size != 0) return fail(error::kNoAccess);
  }
  ProcessIdentity* identity = process->identity.get();
  if (identity != nullptr && !identity->running(monotonic_now_ns())) return fail(error::kProcessAborted);

  constexpr std::size_t kRangesPerCall = 64;  // well under the kernel's IOV_MAX
  iovec local[kRangesPerCall];
  iovec remote[kRangesPerCall];
  std::size_t done = 0;  // entries written whole
  while (done < count) {
    std::size_t ranges = 0;
    for (std::size_t i = done; i < count && ranges < kRangesPerCall; ++i, ++ranges) {
      local[ranges] = {const_cast<void*>(writes[i].bytes), writes[i].size};
      remote[ranges] = {reinterpret_cast<void*>(writes[i].address), writes[i].size};
    }
    const ssize_t moved = process_vm_writev(process->pid, local, ranges, remote, ranges, 0);
    if (moved < 0) {
      // Nothing of entry `done` moved: its own error.
      if (written_out != nullptr) *written_out = done;
      return refused_move(identity);
    }
    auto left = static_cast<std::size_t>(moved);
    std::size_t whole = 0;
    while (whole < ranges && left >= writes[done + whole].size) left -= writes[done + whole++].size;
    done += whole;
    if (written_out != nullptr) *written_out = done;
    // Part of an entry moved and the rest did not: a partial copy, as
    // WriteProcessMemory reports it. With no bytes of it moved, the next round
    // starts at that entry and learns its error.
    if (left != 0) return fail(error::kPartialCopy);
    if (whole == 0 && moved == 0) return fail(error::kPartialCopy);
  }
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
    {"WriteProcessMemoryList", 0, 4, write_process_memory_list},
};

constexpr ExternalLibrary kLibrary{"Kernel32.dll", kRoutines};

}  // namespace

const ExternalLibrary& kernel32_library() { return kLibrary; }

}  // namespace platform::linux_os
