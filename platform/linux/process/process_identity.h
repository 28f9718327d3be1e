// SPDX-License-Identifier: GPL-3.0-or-later
// The process a process handle names: the one that had the id when the
// handle was opened, never another process that is given the same id later.
//
// Memory moves by process id (process_vm_readv/writev take no other name),
// so before memory moves the handle's process must be known to be still
// running: once it has exited, its id may be handed to another program. The
// kernel's process file descriptor (pidfd) tells that without a doubt; it is
// asked again when the last answer is older than a millisecond, which a
// burst of transfers (a timer tick's reads and writes) shares. An exit is
// also learned for free from a transfer that finds no process.
//
// The last process opened is kept (one descriptor, for the whole run) and
// opening the same id again reuses it while it runs, so a program that opens
// and closes the game around every transfer asks the kernel once per burst
// instead of once per transfer. Once that process is known to have ended,
// its id is not opened again until a process list has been taken since
// (take_process_snapshot): the caller then decides on what runs under the id
// now, not on what ran there before.
//
// Without pidfds (kernels before 5.3, or an id that names a thread rather
// than a process) every check asks whether any process has the id, as on
// every open.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace platform::linux_os {

class ProcessIdentity {
 public:
  // Takes ownership of `pidfd` (-1: none).
  ProcessIdentity(pid_t pid, int pidfd, std::int64_t checked_ns);
  ~ProcessIdentity();
  ProcessIdentity(const ProcessIdentity&) = delete;
  ProcessIdentity& operator=(const ProcessIdentity&) = delete;

  pid_t pid() const { return pid_; }

  // False once the process is known to have exited (a zombie included);
  // asks the kernel when the last answer is older than kRecheckNs.
  bool running(std::int64_t now_ns);
  // A transfer found no process under the id.
  void mark_ended() { ended_.store(true, std::memory_order_relaxed); }
  bool known_ended() const { return ended_.load(std::memory_order_relaxed); }

  // How many times the kernel has been asked, across all identities (for
  // tests and benchmarks).
  static std::uint64_t kernel_checks();

  static constexpr std::int64_t kRecheckNs = 1'000'000;

 private:
  bool exited_now() const;

  const pid_t pid_;
  const int pidfd_;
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
