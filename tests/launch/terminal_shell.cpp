// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/launch/terminal_shell.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tests/support/child_process.h"

namespace launch_test {

// Hanging up first lets the shell pass SIGHUP to its jobs; SIGKILL then ends a shell that outlived
// it, and waitpid, retried on EINTR, reaps it.
TerminalShell::~TerminalShell() {
  hang_up();
  if (shell_ > 0) {
    kill(shell_, SIGKILL);
    while (waitpid(shell_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
}

bool TerminalShell::start(const std::vector<std::pair<std::string, std::string>>& set,
                          const std::vector<std::string>& unset, std::string& error) {
  // O_NOCTTY keeps the master from becoming this process's controlling terminal; O_CLOEXEC keeps
  // it out of the shell and its jobs.
  terminal_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminal_ < 0 || grantpt(terminal_) != 0 || unlockpt(terminal_) != 0) {
    error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
    return false;
  }
  // ptsname returns a static buffer, so its text is copied at once.
  const std::string side = ptsname(terminal_);

  // Everything is prepared before fork(): the child only makes its session
  // and runs the shell.
  std::vector<std::string> environment = test_support::environment_with(set, unset);
  // -i makes bash interactive, with prompts and job control, although its input is a terminal it
  // did not open itself.
  std::vector<std::string> words{"bash", "--norc", "--noprofile", "--noediting", "-i"};
  std::vector<char*> argv = test_support::pointers(words);
  std::vector<char*> envp = test_support::pointers(environment);

  shell_ = fork();
  if (shell_ < 0) {
    error = std::string("cannot start the shell: ") + std::strerror(errno);
    return false;
  }
  if (shell_ == 0) {
    // A new session; the first terminal it opens becomes its controlling
    // terminal.
    setsid();
    const int fd = open(side.c_str(), O_RDWR);
    if (fd < 0) _exit(127);
    dup2(fd, STDIN_FILENO);
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    // Closed only when open returned a descriptor above the standard three, which would otherwise
    // be lost.
    if (fd > STDERR_FILENO) close(fd);
    sigset_t none;
    sigemptyset(&none);
    // The signal mask survives execve: a signal blocked in this process would stay blocked in the
    // shell and its jobs.
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve("/bin/bash", argv.data(), envp.data());
    _exit(127);
  }
  // The prompt is "$ " only when the given environment sets PS1 to it.
  if (!wait_for_output("$ ")) {
    error = "the shell showed no prompt; the terminal shows:\n" + output_;
    return false;
  }
  return true;
}

void TerminalShell::type(const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(terminal_, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    // After hang_up terminal_ is -1 and the write fails, so typing then does nothing.
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

void TerminalShell::read_output() {
  if (terminal_ < 0) return;
  pollfd watched{terminal_, POLLIN, 0};
  // A zero timeout drains only what is already there and never blocks; a hung-up terminal makes
  // read fail and ends the loop.
  while (poll(&watched, 1, 0) > 0 && (watched.revents & POLLIN) != 0) {
    char buffer[4096];
    const ssize_t n = read(terminal_, buffer, sizeof buffer);
    if (n <= 0) return;
    output_.append(buffer, static_cast<std::size_t>(n));
  }
}

bool TerminalShell::wait_for_output(const std::string& text, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    read_output();
    // Searching from searched_ skips text an earlier call matched: a second wait for "$ " needs a
    // newer prompt.
    const std::size_t found = output_.find(text, searched_);
    if (found != std::string::npos) {
      searched_ = found + text.size();
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    pollfd watched{terminal_, POLLIN, 0};
    // Waits up to 20 ms for more output rather than spinning; the deadline bounds the loop.
    poll(&watched, 1, 20);
  }
}

pid_t TerminalShell::foreground_group() const { return terminal_ >= 0 ? tcgetpgrp(terminal_) : -1; }

void TerminalShell::hang_up() {
  if (terminal_ >= 0) close(terminal_);
  // Reset so that a second call, such as the destructor's, does not close a reused descriptor.
  terminal_ = -1;
}

}  // namespace launch_test
