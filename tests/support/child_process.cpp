// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

// The process's own environment, which environment_with copies.
extern char** environ;

namespace test_support {
namespace {

// The full path of a program on PATH, or "" when there is none.
std::string find_on_path(const std::string& program) {
  // A name containing '/' is checked as given and is not searched on PATH.
  if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0 ? program : "";
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "";
  std::size_t start = 0;
  // The `<=` also reaches an empty last entry after a final ':'. Empty entries are skipped, so
  // "/bin::/usr/bin" tries /bin and then /usr/bin.
  while (start <= dirs.size()) {
    const std::size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return dir + "/" + program;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

// Puts `fd` on `target` in the child; -1 leaves it alone, -2 puts /dev/null there.
void place(int fd, int target, int null_flags) {
  // If opening /dev/null fails, fd is -1 and the target stays as it was.
  if (fd == -2) fd = open("/dev/null", null_flags);
  if (fd >= 0 && fd != target) dup2(fd, target);
}

}  // namespace

std::vector<std::string> environment_with(const std::vector<std::pair<std::string, std::string>>& changes,
                                          const std::vector<std::string>& removed) {
  // The name must be followed by '=', so the name FOO does not match the entry FOOBAR=x.
  auto named = [](const char* entry, const std::string& name) {
    return std::strncmp(entry, name.c_str(), name.size()) == 0 && entry[name.size()] == '=';
  };
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    bool replaced = false;
    // An inherited entry is dropped if its name is changed or removed. The changes are then
    // appended at the end, so each changed variable appears once with its new value.
    for (const auto& [name, value] : changes) replaced = replaced || named(*e, name);
    for (const std::string& name : removed) replaced = replaced || named(*e, name);
    if (!replaced) env.emplace_back(*e);
  }
  for (const auto& [name, value] : changes) env.push_back(name + "=" + value);
  return env;
}

// The pointers point into the strings' buffers, so `strings` must outlive the result and must not
// be resized. The trailing null pointer ends the array, as execve requires.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (std::string& s : strings) result.push_back(s.data());
  result.push_back(nullptr);
  return result;
}


bool have_program(const std::string& program) { return !find_on_path(program).empty(); }

// The messages are joined with "; ". The result is empty when every tool is found.
std::string missing_tools(std::initializer_list<Tool> tools) {
  std::string missing;
  for (const Tool& tool : tools) {
    if (have_program(tool.program)) continue;
    missing += std::string(missing.empty() ? "" : "; ") + tool.program + " is not installed (package " +
               tool.package + "; tools/setup.sh installs it)";
  }
  return missing;
}

// Everything is prepared before fork(): the child only calls what is safe in
// a copy of a process that runs threads.
pid_t start(const std::vector<std::string>& argv, const StartOptions& options) {
  if (argv.empty()) return -1;
  // The program is looked up in the parent, so a missing program gives -1 without any fork.
  const std::string program = find_on_path(argv[0]);
  if (program.empty()) return -1;
  std::vector<std::string> words = argv;
  // Every allocation happens here, before fork, so the child only uses buffers that are already
  // built.
  std::vector<std::string> env = environment_with(options.environment);
  std::vector<char*> args = pointers(words);
  std::vector<char*> envp = pointers(env);
  // For place, -2 means /dev/null and -1 means the stream is left as inherited.
  const int quiet = options.quiet ? -2 : -1;
  const int input = options.input >= 0 ? options.input : quiet;
  const int output = options.output >= 0 ? options.output : quiet;
  const char* output_file = options.output_file.empty() ? nullptr : options.output_file.c_str();
  const bool ends_with_us = options.ends_with_us;
  const pid_t parent = getpid();
  const pid_t pid = fork();
  // The parent returns the child's pid, or -1 if fork failed; everything below runs only in the
  // child.
  if (pid != 0) return pid < 0 ? -1 : pid;
  if (ends_with_us) {
    // SIGTERM is requested for when the parent ends. The getppid check catches a parent that ended
    // before this took effect, and the child then exits with 127.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
  }
  place(input, STDIN_FILENO, O_RDONLY);
  if (output_file != nullptr) {
    // One descriptor goes onto both stdout and stderr, so they share an offset and their output
    // lands in the order it was written.
    const int file = open(output_file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    place(file, STDOUT_FILENO, O_WRONLY);
    place(file, STDERR_FILENO, O_WRONLY);
  } else {
    place(output, STDOUT_FILENO, O_WRONLY);
    // The given output descriptor takes only stdout. Stderr goes to /dev/null when quiet and is
    // inherited otherwise.
    place(quiet, STDERR_FILENO, O_WRONLY);
  }
  execve(program.c_str(), args.data(), envp.data());
  // Reached only when execve fails. _exit skips the exit handlers and stdio flushing copied from
  // the parent.
  _exit(127);
}

pid_t start_or_throw(const std::vector<std::string>& argv, const StartOptions& options) {
  const pid_t pid = start(argv, options);
  // start never returns 0 in the parent, so this check catches its -1.
  if (pid <= 0) throw std::runtime_error("cannot start " + (argv.empty() ? std::string("nothing") : argv[0]));
  return pid;
}

void stop(pid_t& pid, std::chrono::milliseconds grace) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  const auto limit = std::chrono::steady_clock::now() + grace;
  bool reaped = false;
  // Polls every 10 ms with WNOHANG until grace runs out. Example: a 200 ms grace gives about 20
  // polls before SIGKILL.
  while (!reaped && std::chrono::steady_clock::now() < limit) {
    reaped = waitpid(pid, nullptr, WNOHANG) == pid;
    if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!reaped) {
    kill(pid, SIGKILL);
    // A blocking wait after SIGKILL, retried when a signal interrupts it, so the child is reaped.
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  pid = -1;
}

int exit_code_of(int wait_status) { return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1; }

Child::~Child() { stop(); }

bool Child::start(const std::vector<std::string>& argv, const StartOptions& options) {
  pid_ = test_support::start(argv, options);
  return pid_ > 0;
}

bool Child::running() const {
  if (pid_ <= 0) return false;
  int status = 0;
  // With WNOHANG, 0 means the child still runs. A child that has exited is reaped by this call.
  return waitpid(pid_, &status, WNOHANG) == 0;
}

void Child::stop() { test_support::stop(pid_); }

bool wait_until(const std::function<bool()>& done, const std::function<void()>& step,
                std::chrono::milliseconds limit, std::chrono::milliseconds pause) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // When the limit passes, a last done() is returned, so a condition that became true during the
  // final pause still counts.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return done();
    if (step) step();
    std::this_thread::sleep_for(pause);
  }
  return true;
}

namespace {

// How long a program that run or output_of starts may take: the tools they
// run (xdotool, xprop, import...) end within moments, and one that does not
// would otherwise hold the test until its time-out, which names nothing.
constexpr std::chrono::seconds kProgramLimit{60};

std::string command_line(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& word : argv) line += (line.empty() ? "" : " ") + word;
  return line;
}

// Reaps the program, calling `step` meanwhile, until `deadline`; past it the
// program is stopped, the test's output says which program it waited for, and
// the result is -1. Otherwise its exit code (-1 after a signal).
int reap_by(pid_t pid, const std::vector<std::string>& argv, const std::function<void()>& step,
            std::chrono::steady_clock::time_point deadline) {
  int status = 0;
  // The time left before the shared deadline, clamped at zero so a deadline already passed still
  // gets one check.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (!wait_until([&] { return waitpid(pid, &status, WNOHANG) == pid; }, step,
                  std::max(left, std::chrono::milliseconds(0)), std::chrono::milliseconds(1))) {
    // The message gives kProgramLimit, not the time actually spent waiting.
    std::fprintf(stderr, "test support: still waiting for \"%s\" to end after %lld s; stopping it\n",
                 command_line(argv).c_str(), static_cast<long long>(kProgramLimit.count()));
    stop(pid);
    return -1;
  }
  return exit_code_of(status);
}

}  // namespace

int run(const std::vector<std::string>& argv, const StartOptions& options, const std::function<void()>& step) {
  // The deadline is taken before start, so starting the program counts toward the minute.
  const auto deadline = std::chrono::steady_clock::now() + kProgramLimit;
  const pid_t pid = start(argv, options);
  if (pid <= 0) return -1;
  return reap_by(pid, argv, step, deadline);
}

std::string output_of(const std::vector<std::string>& argv, const StartOptions& options,
                      const std::function<void()>& step, int* status) {
  if (status != nullptr) *status = -1;
  const auto deadline = std::chrono::steady_clock::now() + kProgramLimit;
  int fds[2];
  // Both ends are close-on-exec, so the child keeps only the write end that dup2 puts on its
  // stdout; the dup2 copy is not close-on-exec.
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  StartOptions with_pipe = options;
  with_pipe.output = fds[1];
  with_pipe.output_file.clear();
  const pid_t pid = start(argv, with_pipe);
  // The parent closes its write end, so read reports end of file once the child's stdout closes.
  close(fds[1]);
  std::string text;
  char buffer[4096];
  // Reads until the end of its output or the deadline, whichever comes first
  // (reap_by then reports and stops it).
  while (std::chrono::steady_clock::now() < deadline) {
    if (step) step();
    pollfd readable{fds[0], POLLIN, 0};
    // Waits 5 ms between polls when a step must keep running, and 100 ms otherwise. A timeout or
    // error goes back to the deadline check.
    if (poll(&readable, 1, step ? 5 : 100) <= 0) continue;
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // 0 means end of file. Any other failure also ends the reading.
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  // If start failed, pid is -1 and status stays -1. The pipe's write end is already closed, so the
  // text is empty.
  if (pid > 0) {
    const int code = reap_by(pid, argv, step, deadline);
    if (status != nullptr) *status = code;
  }
  return text;
}

Sleepers::Sleepers(int count) {
  try {
    // Each sleeper is quiet and, by the default options, is sent SIGTERM when this process ends.
    for (int i = 0; i < count; ++i) pids_.push_back(start_or_throw({"sleep", "1000"}, {.quiet = true}));
  } catch (...) {
    end_all();  // the destructor does not run for a constructor that throws
    throw;
  }
}

Sleepers::~Sleepers() { end_all(); }

void Sleepers::end_all() {
  // All sleepers are sent SIGKILL first and then reaped, so each wait follows a kill that has
  // already been sent.
  for (pid_t pid : pids_) kill(pid, SIGKILL);
  for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
  pids_.clear();
}

}  // namespace test_support
