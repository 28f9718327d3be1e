// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/process/process_identity.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace platform::linux_os {
namespace {

std::atomic<std::uint64_t> checks{0};

// The last process opened; kept after its handles are closed, so that the
// next open of the same id finds it (under opened_mutex).
std::mutex opened_mutex;
std::shared_ptr<ProcessIdentity>& last_opened() {
  static auto* instance = new std::shared_ptr<ProcessIdentity>;  // lives until the process ends
  return *instance;
}

// Whether any process has the id: asking for its process group is the
// cheapest question the kernel answers for any process. EPERM would mean it
// exists.
bool any_process_has(pid_t pid) { return getpgid(pid) >= 0 || errno == EPERM; }

int open_pidfd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));  // always close-on-exec
#else
  errno = ENOSYS;
  return -1;
#endif
}

// A file of the process under /proc, held open.
int open_proc_file(pid_t pid, const char* leaf) {
  char path[48];
  std::snprintf(path, sizeof path, "/proc/%d/%s", static_cast<int>(pid), leaf);
  return open(path, O_RDONLY | O_CLOEXEC);
}

// The name through the held /proc/PID/comm: -1 once the process has gone.
ssize_t read_name(int fd, char* buffer, std::size_t size) { return pread(fd, buffer, size, 0); }

// Opens what holds the process as it is now. The pidfd comes first: the
// files opened after it belong to the same process when it still runs after
// they are open, which the first check confirms.
ProcessWitnesses witness(pid_t pid, int pidfd) {
  ProcessWitnesses witnesses;
  witnesses.pidfd = pidfd;
  witnesses.memory = open_proc_file(pid, "mem");
  witnesses.name = open_proc_file(pid, "comm");
  if (witnesses.name >= 0) {
    const ssize_t length = read_name(witnesses.name, witnesses.comm, sizeof witnesses.comm);
    witnesses.comm_length = length > 0 ? static_cast<std::size_t>(length) : 0;
  }
  return witnesses;
}

void close_witnesses(const ProcessWitnesses& witnesses) {
  for (int fd : {witnesses.pidfd, witnesses.memory, witnesses.name}) {
    if (fd >= 0) close(fd);
  }
}

}  // namespace

std::int64_t monotonic_now_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

ProcessIdentity::ProcessIdentity(pid_t pid, const ProcessWitnesses& witnesses, std::int64_t checked_ns)
    : pid_(pid), witnesses_(witnesses), checked_ns_(checked_ns) {}

ProcessIdentity::~ProcessIdentity() { close_witnesses(witnesses_); }

bool ProcessIdentity::running(std::int64_t now_ns) {
  if (known_ended()) return false;
  if (now_ns - checked_ns_.load(std::memory_order_relaxed) < kRecheckNs) return true;
  return running_now(now_ns);
}

bool ProcessIdentity::running_now(std::int64_t now_ns) {
  if (known_ended()) return false;
  if (gone_now()) {
    mark_ended();
    return false;
  }
  checked_ns_.store(now_ns, std::memory_order_relaxed);
  return true;
}

bool ProcessIdentity::gone_now() const {
  checks.fetch_add(1, std::memory_order_relaxed);
  // The pidfd first: while its process runs, the files opened after it are
  // that process's, not those of another given the id after an early exit.
  if (exited_now()) return true;
  return (witnesses_.memory >= 0 && address_space_gone()) || renamed();
}

bool ProcessIdentity::exited_now() const {
  if (witnesses_.pidfd < 0) return !any_process_has(pid_);
  // A pidfd becomes readable when its process has exited, zombie or reaped.
  pollfd exit_watch{witnesses_.pidfd, POLLIN, 0};
  const int ready = poll(&exit_watch, 1, 0);
  if (ready < 0) return !any_process_has(pid_);  // cannot tell: ask as without a pidfd
  return ready > 0 && (exit_watch.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

bool ProcessIdentity::address_space_gone() const {
  // One byte at address 0, which no program maps: a live address space
  // answers -1 (EIO), or the byte where something is mapped there after
  // all; one that is gone answers 0, nothing read.
  unsigned char byte = 0;
  return pread(witnesses_.memory, &byte, 1, 0) == 0;
}

bool ProcessIdentity::renamed() const {
  if (witnesses_.name < 0) return false;
  char now[sizeof witnesses_.comm];
  const ssize_t length = read_name(witnesses_.name, now, sizeof now);
  // Gone (a reaped process) is told by the checks above.
  if (length < 0) return false;
  return static_cast<std::size_t>(length) != witnesses_.comm_length ||
         std::memcmp(now, witnesses_.comm, witnesses_.comm_length) != 0;
}

std::uint64_t ProcessIdentity::kernel_checks() { return checks.load(std::memory_order_relaxed); }

std::shared_ptr<ProcessIdentity> open_process_identity(pid_t pid) {
  const std::int64_t now_ns = monotonic_now_ns();
  std::lock_guard lock(opened_mutex);
  std::shared_ptr<ProcessIdentity>& last = last_opened();
  if (last && last->pid() == pid) {
    if (last->running(now_ns)) return last;
    return nullptr;  // ended: its id waits for a process list
  }
  const int pidfd = open_pidfd(pid);
  checks.fetch_add(1, std::memory_order_relaxed);
  if (pidfd < 0) {
    if (errno == ESRCH) return nullptr;
    // No pidfd for this id (an old kernel, a thread's id, no descriptor
    // left): checked by id alone.
    if (!any_process_has(pid)) return nullptr;
  }
  auto opened = std::make_shared<ProcessIdentity>(pid, witness(pid, pidfd), now_ns);
  // The files are the pidfd's process's: it has not ended meanwhile.
  if (!opened->running_now(now_ns)) return nullptr;
  last = std::move(opened);
  return last;
}

void process_list_taken() {
  std::lock_guard lock(opened_mutex);
  std::shared_ptr<ProcessIdentity>& last = last_opened();
  if (last && last->known_ended()) last.reset();
}

}  // namespace platform::linux_os
