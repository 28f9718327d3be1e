// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/running_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace platform {
namespace {

// What the running copy says back to a start it heard.
constexpr char kHeard[] = "shown\n";

// The abstract address: a name that begins with a zero byte lives in no
// folder and goes with the last descriptor that holds it.
struct Address {
  // The name sits after a leading zero byte and has no closing NUL, so only `length` says where it
  // ends.
  sockaddr_un address{};
  // The offset of sun_path plus one plus the name's size. Addresses are compared over exactly this
  // many bytes.
  socklen_t length = 0;
};

// Builds "program/uid/key" as an abstract name. For example, program "trainer", uid 1000 and
// display "unix:00.1" give "trainer/1000/:0". One copy per user and display can hold it. Gives
// nothing when the display has no key or the name does not fit.
std::optional<Address> address_of(std::string_view program, std::string_view display) {
  const std::optional<std::string> key = display_key(display);
  if (!key) return std::nullopt;
  const std::string name = std::string(program) + "/" + std::to_string(getuid()) + "/" + *key;
  Address a;
  a.address.sun_family = AF_UNIX;
  // The leading zero byte takes one place in sun_path, so the name may use one byte less than its
  // size.
  if (name.size() + 1 > sizeof(a.address.sun_path)) return std::nullopt;
  a.address.sun_path[0] = '\0';
  std::memcpy(a.address.sun_path + 1, name.data(), name.size());
  // The kernel takes exactly this many bytes as the name. Counting the rest of sun_path would add
  // zero bytes to it.
  a.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return a;
}

// The user and process at the other end of a connected socket (for a
// listening socket's connection: the process that listens).
bool peer_of(int socket, ucred& peer) {
  socklen_t length = sizeof peer;
  // A short or failed answer leaves `peer` not to be read; the caller treats that as not the same
  // user.
  return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && length == sizeof peer;
}

// Closes the descriptor but keeps errno as the failed call left it, so the caller can still test
// for EADDRINUSE after the close.
void close_kept_errno(int fd) {
  const int saved = errno;
  close(fd);
  errno = saved;
}

}  // namespace

std::optional<std::string> display_key(std::string_view display) {
  // The last colon splits host from number, so a host that itself holds colons keeps them.
  const std::size_t colon = display.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view host = display.substr(0, colon);
  std::string_view rest = display.substr(colon + 1);
  const std::size_t dot = rest.find('.');
  const std::string_view number = rest.substr(0, dot);
  const std::string_view screen = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
  auto digits = [](std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // At most nine digits, so strtoul cannot overflow. The screen may be empty but must be digits,
  // and it is dropped: ":0.0" and ":0.1" share the key ":0".
  if (number.empty() || number.size() > 9 || !digits(number) || !digits(screen)) return std::nullopt;
  for (char c : host) {
    // A control character in the host is refused rather than put into the socket name.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
  }
  // "unix:0" and ":0" name the same local display, so both give the key ":0".
  if (host == "unix") host = {};
  // Leading zeros name the same display: ":00" is ":0".
  const std::string shown_number = std::to_string(std::strtoul(std::string(number).c_str(), nullptr, 10));
  return std::string(host) + ":" + shown_number;
}

RunningCopyLock::~RunningCopyLock() {
  // Closing the listening socket frees the abstract name for the next copy to take.
  if (socket_ >= 0) close(socket_);
}

bool RunningCopyLock::answer_start() {
  // The listening socket is non-blocking, so with no start waiting this fails at once and returns
  // false.
  const int connection = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (connection < 0) return false;
  ucred peer{};
  const bool same_user = peer_of(connection, peer) && peer.uid == getuid();
  // Only a start by the same user is answered. The send neither blocks nor raises SIGPIPE, and its
  // result is not looked at.
  if (same_user) static_cast<void>(send(connection, kHeard, sizeof kHeard - 1, MSG_NOSIGNAL | MSG_DONTWAIT));
  close(connection);
  return same_user;
}

// F_SETFD sets the whole flag word; with FD_CLOEXEC cleared, a program run by exec keeps the
// socket, and with it the name.
void RunningCopyLock::keep_through_exec(bool kept) { fcntl(socket_, F_SETFD, kept ? 0 : FD_CLOEXEC); }

std::unique_ptr<RunningCopyLock> RunningCopyLock::kept_through_exec(std::string_view program,
                                                                    std::string_view display) {
  const std::optional<Address> wanted = address_of(program, display);
  if (!wanted) return nullptr;
  DIR* folder = opendir("/proc/self/fd");
  if (folder == nullptr) return nullptr;
  int found = -1;
  while (const dirent* entry = readdir(folder)) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    // Skips "." and "..", and the descriptor this listing itself holds open.
    if (end == entry->d_name || *end != '\0' || fd == dirfd(folder)) continue;
    struct stat status {};
    if (fstat(static_cast<int>(fd), &status) != 0 || !S_ISSOCK(status.st_mode)) continue;
    sockaddr_un bound{};
    socklen_t length = sizeof bound;
    int listening = 0;
    socklen_t flag_length = sizeof listening;
    if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&bound), &length) != 0) continue;
    // The family and the whole name must match byte for byte, over exactly the wanted length.
    if (length != wanted->length || std::memcmp(&bound, &wanted->address, length) != 0) continue;
    // Bound is not enough: a socket that does not listen could not answer later starts.
    if (getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_ACCEPTCONN, &listening, &flag_length) != 0 || !listening) {
      continue;
    }
    found = static_cast<int>(fd);
    break;
  }
  closedir(folder);
  if (found < 0) return nullptr;
  // Closed on exec again, so the name is passed on once more only if keep_through_exec asks.
  fcntl(found, F_SETFD, FD_CLOEXEC);
  // accept4's SOCK_NONBLOCK applies only to the new connection, so the listening socket itself is
  // made non-blocking for answer_start.
  fcntl(found, F_SETFL, fcntl(found, F_GETFL) | O_NONBLOCK);
  return std::make_unique<RunningCopyLock>(found);
}

ShowRequest::~ShowRequest() {
  if (connection_ >= 0) close(connection_);
}

bool ShowRequest::heard(std::chrono::milliseconds patience) {
  // A fixed deadline, so waits broken by signals do not stretch the whole wait.
  const auto deadline = std::chrono::steady_clock::now() + patience;
  std::string answer;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The cast rounds down, so less than a millisecond left ends the wait.
    if (left.count() <= 0) return false;
    pollfd waiting{connection_, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char buffer[16];
    const ssize_t got = recv(connection_, buffer, sizeof buffer, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;  // closed without a word: not heard
    answer.append(buffer, static_cast<std::size_t>(got));
    // Once six bytes have come, the first six decide and anything after them is ignored. Fewer
    // keep the loop reading.
    if (answer.size() >= sizeof kHeard - 1) return answer.compare(0, sizeof kHeard - 1, kHeard) == 0;
  }
}

// Binding wins the name: held_here, with a lock. A name in use is connected to: running_elsewhere,
// with the holder's process and a request to wait on. Any other failure gives a reason and neither
// outcome.
RunningCopyClaim claim_running_copy(std::string_view program, std::string_view display) {
  RunningCopyClaim claim;
  const std::optional<Address> address = address_of(program, display);
  if (!address) {
    claim.reason = "the display name \"" + std::string(display) + "\" is not one the trainer can tell apart";
    return claim;
  }
  const sockaddr* where = reinterpret_cast<const sockaddr*>(&address->address);
  // A copy that is just ending, or just starting (bound, not yet listening),
  // is tried again a few times.
  for (int attempt = 0; attempt < 20; ++attempt) {
    // Non-blocking from the start, as answer_start's accept needs.
    const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listening < 0) {
      claim.reason = std::string("no socket: ") + std::strerror(errno);
      return claim;
    }
    if (bind(listening, where, address->length) == 0) {
      if (listen(listening, 16) != 0) {
        claim.reason = std::string("cannot listen: ") + std::strerror(errno);
        close(listening);
        return claim;
      }
      claim.outcome = RunningCopyClaim::Outcome::held_here;
      claim.lock = std::make_unique<RunningCopyLock>(listening);
      return claim;
    }
    close_kept_errno(listening);
    // Any bind error other than the name being in use ends the claim.
    if (errno != EADDRINUSE) {
      claim.reason = std::string("cannot take the name: ") + std::strerror(errno);
      return claim;
    }
    // Blocking, so connect waits for the holder rather than failing while still in progress.
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0) {
      claim.reason = std::string("no socket: ") + std::strerror(errno);
      return claim;
    }
    if (connect(connection, where, address->length) == 0) {
      ucred peer{};
      // An abstract name carries no permissions, so any user's process may hold it; only one of
      // this user's counts as a running copy.
      if (!peer_of(connection, peer) || peer.uid != getuid()) {
        close(connection);
        claim.reason = "another user's process holds the name this trainer would take";
        return claim;
      }
      claim.outcome = RunningCopyClaim::Outcome::running_elsewhere;
      claim.other = peer.pid;
      claim.request = std::make_unique<ShowRequest>(connection);
      return claim;
    }
    // Refused, most likely because the holder is bound but not yet listening, or has just let go.
    // Twenty tries 50 ms apart wait about a second.
    close(connection);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  claim.reason = "the name is taken, yet nobody answers on it";
  return claim;
}

WaitOutcome wait_for_child_or_start(ProcessId child, RunningCopyLock* lock) {
  // A descriptor that becomes readable when the child ends: no polling.
  int ended = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  auto still_a_child = [child] {
    siginfo_t info{};
    // Not reaped, nor waited for here: a child that is gone, or a number
    // that no longer names a child of this process, has ended.
    return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
  };
  // Opened after the child was reaped, the number may name another process.
  if (!still_a_child()) {
    if (ended >= 0) close(ended);
    return WaitOutcome::child_ended;
  }
  for (;;) {
    pollfd waiting[2];
    nfds_t count = 0;
    // Only the descriptors that exist are polled. `lock_entry` is the lock's index, 0 or 1.
    if (ended >= 0) waiting[count++] = {ended, POLLIN, 0};
    const nfds_t lock_entry = count;
    if (lock != nullptr) waiting[count++] = {lock->descriptor(), POLLIN, 0};
    // Without process descriptors (kernels before 5.3) the child is looked
    // at twice a second.
    const int ready = poll(waiting, count, ended >= 0 ? -1 : 500);
    // A lasting poll error is taken as the end of the child, so the loop never spins on it.
    if (ready < 0 && errno != EINTR) {
      if (ended >= 0) close(ended);
      return WaitOutcome::child_ended;
    }
    // Checked on every wake, before the lock, so a child that ends as a start arrives counts as
    // ended.
    if (!still_a_child()) {
      if (ended >= 0) close(ended);
      return WaitOutcome::child_ended;
    }
    // A start by another user, or one already gone, does not end the wait.
    if (ready > 0 && lock != nullptr && (waiting[lock_entry].revents & POLLIN) != 0 && lock->answer_start()) {
      if (ended >= 0) close(ended);
      return WaitOutcome::start_asked;
    }
  }
}

}  // namespace platform
