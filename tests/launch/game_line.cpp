// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/launch/game_line.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace launch_test {
namespace {

// How long the stand-in game may take to answer one line.
constexpr int kAnswerSeconds = 20;

}  // namespace

GameLine::~GameLine() {
  if (fd_ >= 0) close(fd_);
}

// Retries every 50 ms for up to 30 s, closing and reopening the socket after each refused attempt;
// fd_ is -1 whenever it returns false.
bool GameLine::connect() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path needs room for the terminating null, so a path of sizeof sun_path characters or more
  // is refused rather than cut short.
  if (path_.size() >= sizeof address.sun_path) return false;
  std::strcpy(address.sun_path, path_.c_str());
  while (std::chrono::steady_clock::now() < deadline) {
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      // An answer that never comes ends the wait for it (see ask).
      const timeval limit{.tv_sec = kAnswerSeconds, .tv_usec = 0};
      setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      return true;
    }
    close(fd_);
    fd_ = -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::optional<std::string> GameLine::ask(const std::string& command) {
  if (fd_ < 0) return std::nullopt;
  const std::string line = command + "\n";
  // MSG_NOSIGNAL turns a game that has closed its end into a failed send instead of a SIGPIPE to
  // the test; a partial send also counts as failure.
  if (send(fd_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) return std::nullopt;
  std::string answer;
  char c = 0;
  for (;;) {
    // One byte per read, so nothing past the newline is taken from the socket and the next answer
    // stays for the next ask.
    const ssize_t n = read(fd_, &c, 1);
    if (n == 1 && c == '\n') return answer;
    if (n == 1) {
      answer += c;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // EAGAIN here comes from the SO_RCVTIMEO set in connect; n == 0 (the game closed the socket)
      // returns silently.
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        std::fprintf(stderr, "game line: still waiting for the answer to \"%s\" after %d s (got \"%s\")\n",
                     command.c_str(), kAnswerSeconds, answer.c_str());
      }
      return std::nullopt;
    }
  }
}

std::optional<long> GameLine::value(const std::string& name) {
  const std::optional<std::string> answer = ask("get " + name);
  // rfind at position 0 tests for the "ok " prefix; std::stol throws if the rest is not a number.
  if (!answer || answer->rfind("ok ", 0) != 0) return std::nullopt;
  return std::stol(answer->substr(3));
}

}  // namespace launch_test
