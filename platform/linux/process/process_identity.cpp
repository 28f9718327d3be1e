// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/process/process_identity.h"

#include <poll.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

std::int64_t monotonic_now_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

ProcessIdentity::ProcessIdentity(pid_t pid, int pidfd, std::int64_t checked_ns)
    : pid_(pid), pidfd_(pidfd), checked_ns_(checked_ns) {}

ProcessIdentity::~ProcessIdentity() {
  if (pidfd_ >= 0) close(pidfd_);
}

bool ProcessIdentity::running(std::int64_t now_ns) {
  if (known_ended()) return false;
  if (now_ns - checked_ns_.load(std::memory_order_relaxed) < kRecheckNs) return true;
  if (exited_now()) {
    mark_ended();
    return false;
  }
  checked_ns_.store(now_ns, std::memory_order_relaxed);
  return true;
}

bool ProcessIdentity::exited_now() const {
  checks.fetch_add(1, std::memory_order_relaxed);
  if (pidfd_ < 0) return !any_process_has(pid_);
  // A pidfd becomes readable when its process has exited, zombie or reaped.
  pollfd exit_watch{pidfd_, POLLIN, 0};
  const int ready = poll(&exit_watch, 1, 0);
  if (ready < 0) return !any_process_has(pid_);  // cannot tell: ask as without a pidfd
  return ready > 0 && (exit_watch.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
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
  last = std::make_shared<ProcessIdentity>(pid, pidfd, now_ns);
  return last;
}

void process_list_taken() {
  std::lock_guard lock(opened_mutex);
  std::shared_ptr<ProcessIdentity>& last = last_opened();
  if (last && last->known_ended()) last.reset();
}

}  // namespace platform::linux_os
