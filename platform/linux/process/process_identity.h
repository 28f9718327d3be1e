// SPDX-License-Identifier: GPL-3.0-or-later
// The process a process handle names: the one that had the id when the
// handle was opened, never another process that is given the same id later,
// and never another program that the process has turned into by exec.
//
// Memory moves by process id (process_vm_readv/writev take no other name),
// so before memory moves the handle's process must be known to be still
// running the program it ran when opened: once it has exited, its id may be
// handed to another program, and a process that execs keeps its id (and its
// pidfd) while everything at the game's addresses becomes another program's.
//
// What the process is, is held at the open by two of its files:
// - /proc/PID/comm, the name the process had then (under Wine, the Windows
//   file name). An exec gives the process the new file's name, so a changed
//   name is a process that runs another program (or has renamed itself), and
//   no longer bears the name it was found by.
// - /proc/PID/mem, where the system lets the trainer open it, which stays
//   bound to the address space the process had then: after an exec (or the
//   exit) that address space is gone, and a read through the file finds
//   nothing at all, where a live address space answers an error for the
//   unmapped page at 0. That tells an exec even into a file of the same
//   name. (The system checks the opener's effective capabilities against
//   the process's permitted ones for it, where process_vm_writev checks the
//   permitted ones: a process may be written without it.)
// The kernel's process file descriptor (pidfd) tells the exit, and that the
// files opened after it are still its process's.
//
// The process is asked again when the last answer is older than a
// millisecond, which a burst of transfers (a timer tick's reads and writes)
// shares: a tick that writes asks before its first transfer. An exit is also
// learned for free from a transfer that finds no process.
//
// The last process opened is kept (its descriptors, for the whole run) and
// opening the same id again reuses it while it runs, so a program that opens
// and closes the game around every transfer asks the kernel once per burst
// instead of once per transfer. Once that process is known to have ended (or
// turned into another program), its id is not opened again until a process
// list has been taken since (take_process_snapshot): the caller then decides
// on what runs under the id now, not on what ran there before.
//
// Without pidfds (kernels before 5.3, or an id that names a thread rather
// than a process) an exit is learned by asking whether any process has the
// id.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform::linux_os {

// The descriptors that hold what a process was when it was opened; -1 where
// there is none.
struct ProcessWitnesses {
  int pidfd = -1;
  int memory = -1;  // /proc/PID/mem
  int name = -1;    // /proc/PID/comm
  char comm[64] = {};  // the name read through `name` at the open
  std::size_t comm_length = 0;
};

class ProcessIdentity {
 public:
  // Takes ownership of the descriptors.
  ProcessIdentity(pid_t pid, const ProcessWitnesses& witnesses, std::int64_t checked_ns);
  ~ProcessIdentity();
  ProcessIdentity(const ProcessIdentity&) = delete;
  ProcessIdentity& operator=(const ProcessIdentity&) = delete;

  pid_t pid() const { return pid_; }

  // False once the process is known to have exited (a zombie included) or
  // to run another program; asks the kernel when the last answer is older
  // than kRecheckNs.
  bool running(std::int64_t now_ns);
  // The same, asking the kernel whatever the age of the last answer.
  bool running_now(std::int64_t now_ns);
  // A transfer found no process under the id.
  void mark_ended() { ended_.store(true, std::memory_order_relaxed); }
  bool known_ended() const { return ended_.load(std::memory_order_relaxed); }

  // How many times the kernel has been asked, across all identities (for
  // tests and benchmarks).
  static std::uint64_t kernel_checks();

  static constexpr std::int64_t kRecheckNs = 1'000'000;

 private:
  // Whether it has exited or runs another program by now.
  bool gone_now() const;
  bool exited_now() const;
  bool address_space_gone() const;
  bool renamed() const;

  const pid_t pid_;
  const ProcessWitnesses witnesses_;
  std::atomic<std::int64_t> checked_ns_;
  std::atomic<bool> ended_{false};
};

// The process that has the id now, or the last process opened when it had
// the id and still runs; nothing when there is no such process, or when the
// last process opened had the id, has ended, and no process list was taken
// since.
std::shared_ptr<ProcessIdentity> open_process_identity(pid_t pid);

// A process list has been taken: an ended process no longer keeps its id
// from being opened.
void process_list_taken();

std::int64_t monotonic_now_ns();

}  // namespace platform::linux_os
