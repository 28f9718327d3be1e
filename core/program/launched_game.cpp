// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/launched_game.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "core/program/command_line.h"
#include "core/program/trainer_environment.h"

extern char** environ;

namespace trainer {
namespace {

std::vector<char*> pointers(std::vector<std::string>& words) {
  std::vector<char*> result;
  for (std::string& word : words) result.push_back(word.data());
  result.push_back(nullptr);
  return result;
}

sigset_t forwarded_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

// The game's process group, for the signal handler.
volatile sig_atomic_t game_group = 0;

void forward_signal(int number) {
  const int saved = errno;
  if (game_group > 0) kill(-static_cast<pid_t>(game_group), number);
  errno = saved;
}

// Shared between the thread that waits for the game and the main thread
// once the windows are gone.
struct GameEnd {
  std::mutex mutex;
  std::condition_variable ended;
  bool windows_gone = false;
  bool reaped = false;
  int status = 0;
};

GameEnd& game_end() {
  static GameEnd* end = new GameEnd;  // never destroyed: the waiting thread may outlive main()
  return *end;
}

void wait_for_game(pid_t game) {
  siginfo_t info{};
  // WNOWAIT: the game stays a zombie (its process id cannot be reused) until
  // it is reaped below under the lock.
  while (waitid(P_PID, static_cast<id_t>(game), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  GameEnd& end = game_end();
  std::unique_lock lock(end.mutex);
  int wait_status = 0;
  while (waitpid(game, &wait_status, 0) < 0 && errno == EINTR) {
  }
  game_group = 0;
  end.status = shell_exit_status(wait_status);
  end.reaped = true;
  if (!end.windows_gone) {
    // The windows are still open and the runtime's thread is busy with them;
    // ending the whole process here runs no exit handlers beside that thread.
    std::fflush(nullptr);
    _exit(end.status);
  }
  end.ended.notify_all();
}

}  // namespace

int shell_exit_status(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return 1;
}

pid_t start_game(const std::vector<std::string>& command, std::string& error) {
  const sigset_t forwarded = forwarded_signals();
  sigprocmask(SIG_BLOCK, &forwarded, nullptr);
  std::vector<std::string> words = command;
  std::vector<char*> argv = pointers(words);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setsigmask(&attributes, &none);
  // Started from a terminal in the foreground, the game gets the terminal's
  // foreground: in a group of its own it could otherwise neither read from
  // it nor change its settings (it would be stopped), and Ctrl+C reaches it
  // directly, as from a shell.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp()) {
    posix_spawn_file_actions_addtcsetpgrp_np(&actions, STDIN_FILENO);
  }
  pid_t game = -1;
  const int failure = posix_spawnp(&game, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failure != 0) {
    error = "cannot start \"" + command[0] + "\": " + std::strerror(failure);
    sigprocmask(SIG_UNBLOCK, &forwarded, nullptr);
    return -1;
  }
  return game;
}

void run_trainer_again(const char* program_name, pid_t game, std::string& error) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  environment = trainer_environment(environment);
  std::vector<std::string> words{program_name != nullptr ? program_name : "veldaran3-trainer",
                                 kLaunchedGameArgument, std::to_string(game)};
  std::vector<char*> argv = pointers(words);
  std::vector<char*> envp = pointers(environment);
  // The file this process runs, whatever name or path it was started by.
  execve("/proc/self/exe", argv.data(), envp.data());
  error = std::string("cannot run the trainer again: ") + std::strerror(errno);
}

bool is_own_child(pid_t process) {
  if (process <= 0) return false;
  siginfo_t info{};
  // Without WNOWAIT nothing is reaped; a process that is not this one's
  // child gives ECHILD.
  return waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

LaunchedGame::LaunchedGame(pid_t game) : game_(game) {
  game_group = game;
  struct sigaction action {};
  action.sa_handler = forward_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  // Blocked since the game was started; any that came meanwhile arrive now.
  const sigset_t forwarded = forwarded_signals();
  pthread_sigmask(SIG_UNBLOCK, &forwarded, nullptr);
  std::thread(wait_for_game, game).detach();
}

int LaunchedGame::wait_for_exit_status() {
  GameEnd& end = game_end();
  std::unique_lock lock(end.mutex);
  end.windows_gone = true;
  end.ended.wait(lock, [&] { return end.reaped; });
  return end.status;
}

}  // namespace trainer
