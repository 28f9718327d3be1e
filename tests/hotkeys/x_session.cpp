// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/hotkeys/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace testx {
namespace {

std::vector<std::string> environment_with_display(const std::string& display) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
  }
  if (!display.empty()) env.push_back("DISPLAY=" + display);
  return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (std::string& s : strings) result.push_back(s.data());
  result.push_back(nullptr);
  return result;
}

// The full path of a program on PATH, or "" when there is none.
std::string find_on_path(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return dir + "/" + program;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

// Starts a program that ends with this process, however this process ends (a
// failed assertion, a crash, a time-out), so no server or tray host is left
// behind. Everything is prepared before fork(): the child only calls what is
// safe in a copy of a process that runs threads.
pid_t spawn(std::vector<std::string> argv, const std::string& display, int stdout_fd) {
  const std::string program = find_on_path(argv[0]);
  if (program.empty()) return -1;
  std::vector<std::string> env = environment_with_display(display);
  std::vector<char*> args = pointers(argv);
  std::vector<char*> envp = pointers(env);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) _exit(127);
  if (stdout_fd >= 0) dup2(stdout_fd, STDOUT_FILENO);
  execve(program.c_str(), args.data(), envp.data());
  _exit(127);
}

void end_process(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  pid = -1;
}

}  // namespace

bool have_program(const std::string& program) { return !find_on_path(program).empty(); }

Child::~Child() { stop(); }

bool Child::start(const std::vector<std::string>& argv, const std::string& display) {
  pid_ = spawn(argv, display, -1);
  return pid_ > 0;
}

bool Child::running() const {
  if (pid_ <= 0) return false;
  int status = 0;
  return waitpid(pid_, &status, WNOHANG) == 0;
}

void Child::stop() { end_process(pid_); }

int run(const std::vector<std::string>& argv, const std::string& display) {
  const pid_t pid = spawn(argv, display, -1);
  if (pid <= 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int run_while(const std::vector<std::string>& argv, const std::string& display,
              const std::function<void()>& step) {
  const pid_t pid = spawn(argv, display, -1);
  if (pid <= 0) return -1;
  int status = 0;
  bool ended = wait_until([&] { return waitpid(pid, &status, WNOHANG) == pid; }, step);
  if (!ended) {
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string output_of(const std::vector<std::string>& argv, const std::string& display,
                      const std::function<void()>& step) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  const pid_t pid = spawn(argv, display, fds[1]);
  close(fds[1]);
  std::string text;
  char buffer[4096];
  for (;;) {
    pollfd readable{fds[0], POLLIN, 0};
    if (step) {
      step();
      if (poll(&readable, 1, 5) <= 0) continue;
    }
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  if (pid > 0) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
  return text;
}

Xvfb::~Xvfb() { end_process(pid_); }

bool Xvfb::start() {
  if (!have_program("Xvfb")) {
    error_ = "Xvfb is not installed (tools/setup.sh installs it)";
    return false;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    error_ = "no pipe";
    return false;
  }
  // The read end must not reach the server; the write end must.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  // -noreset: by default the server starts over whenever its last client
  // leaves, and refuses connections meanwhile; a test's tools come and go,
  // and the trainer started right after one of them would find no display.
  pid_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten",
                "tcp", "-noreset"},
               "", -1);
  close(fds[1]);
  std::string number;
  if (pid_ > 0) {
    // The server writes the display number and a newline once it accepts
    // connections; it closes the pipe without writing if it fails.
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
  }
  close(fds[0]);
  if (number.empty()) {
    error_ = "Xvfb did not start";
    end_process(pid_);
    return false;
  }
  display_ = ":" + number;
  return true;
}

bool wait_until(const std::function<bool()>& done, const std::function<void()>& step) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace testx
