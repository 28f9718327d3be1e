#include "tests/hotkeys/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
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

pid_t spawn(std::vector<std::string> argv, const std::string& display, int stdout_fd,
            int keep_fd = -1) {
  std::vector<std::string> env = environment_with_display(display);
  std::vector<char*> args = pointers(argv);
  std::vector<char*> envp = pointers(env);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdout_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stdout_fd, STDOUT_FILENO);
  (void)keep_fd;  // inherited as it is: opened without close-on-exec
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

void end_process(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  pid = -1;
}

}  // namespace

bool have_program(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string dirs = path;
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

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
  pid_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten",
                "tcp"},
               "", -1, fds[1]);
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
