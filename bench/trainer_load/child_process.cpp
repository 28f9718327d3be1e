// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/trainer_load/child_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

// Children get the environment as it stands at each spawn, including any variables unset before
// it.
extern char** environ;

namespace trainer_load {
namespace {

// The pointers point into `words`, so `words` must outlive the returned vector and must not change
// while it is in use.
std::vector<char*> argument_vector(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return argv;
}

pid_t spawn(const std::vector<std::string>& arguments, int output_fd) {
  // A non-const copy is needed because std::string::data() on a const string gives const char*.
  std::vector<std::string> words = arguments;
  std::vector<char*> argv = argument_vector(words);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (output_fd >= 0) {
    // dup2 clears FD_CLOEXEC on the new descriptor, so the child's stdout stays open while both
    // pipe ends opened with O_CLOEXEC close on exec.
    posix_spawn_file_actions_adddup2(&actions, output_fd, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawnp searches PATH and returns an error number instead of setting errno, which is why
  // strerror(result) is used.
  const int result = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(result));
  return pid;
}

}  // namespace

pid_t start_quietly(const std::vector<std::string>& argv) { return spawn(argv, -1); }

std::string run_and_capture(const std::vector<std::string>& argv, int* status) {
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  pid_t pid = 0;
  try {
    pid = spawn(argv, pipe_fds[1]);
  } catch (...) {
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    throw;
  }
  // The parent's write end must be closed, or read would never see end of file after the child
  // exits.
  close(pipe_fds[1]);
  std::string output;
  char buffer[4096];
  for (;;) {
    const ssize_t length = read(pipe_fds[0], buffer, sizeof buffer);
    if (length > 0) {
      output.append(buffer, static_cast<std::size_t>(length));
    } else if (length == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipe_fds[0]);
  int wait_status = 0;
  while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal reports -1.
  if (status != nullptr) *status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  return output;
}

void stop_child(pid_t pid, int grace_ms) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  // The child is checked every 10 ms, so the default grace of 2000 ms allows up to 200 checks; a
  // grace of 0 goes straight to SIGKILL.
  for (int waited = 0; waited < grace_ms; waited += 10) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    const timespec pause{0, 10'000'000};
    nanosleep(&pause, nullptr);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

Sleepers::Sleepers(int count) {
  try {
    for (int i = 0; i < count; ++i) pids_.push_back(start_quietly({"sleep", "1000"}));
  } catch (...) {
    end_all();  // the destructor does not run for a constructor that throws
    throw;
  }
}

Sleepers::~Sleepers() { end_all(); }

void Sleepers::end_all() {
  // All sleepers are signalled first and reaped afterwards, so they die together instead of one
  // after another.
  for (pid_t pid : pids_) kill(pid, SIGKILL);
  for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
  pids_.clear();
}

int process_count() {
  DIR* folder = opendir("/proc");
  if (folder == nullptr) return 0;
  int count = 0;
  while (const dirent* entry = readdir(folder)) {
    // Only entries starting with 1 to 9 are process ids; names such as "self" are skipped.
    if (entry->d_name[0] >= '1' && entry->d_name[0] <= '9') ++count;
  }
  closedir(folder);
  return count;
}

}  // namespace trainer_load
