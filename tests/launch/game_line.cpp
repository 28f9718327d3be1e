// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/launch/game_line.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace launch_test {

GameLine::~GameLine() {
  if (fd_ >= 0) close(fd_);
}

bool GameLine::connect() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path_.size() >= sizeof address.sun_path) return false;
  std::strcpy(address.sun_path, path_.c_str());
  while (std::chrono::steady_clock::now() < deadline) {
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return true;
    close(fd_);
    fd_ = -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::optional<std::string> GameLine::ask(const std::string& command) {
  if (fd_ < 0) return std::nullopt;
  const std::string line = command + "\n";
  if (send(fd_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) return std::nullopt;
  // A game that is stopped (or hangs) gives no answer: wait a bounded time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::string answer;
  char c = 0;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd readable{fd_, POLLIN, 0};
    if (left <= 0 || poll(&readable, 1, static_cast<int>(left)) <= 0) return std::nullopt;
    if (read(fd_, &c, 1) != 1) return std::nullopt;
    if (c == '\n') return answer;
    answer += c;
  }
}

std::optional<long> GameLine::value(const std::string& name) {
  const std::optional<std::string> answer = ask("get " + name);
  if (!answer || answer->rfind("ok ", 0) != 0) return std::nullopt;
  return std::stol(answer->substr(3));
}

}  // namespace launch_test
