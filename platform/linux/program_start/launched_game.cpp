// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_start/launched_game.h"

#include <fcntl.h>
#include <gnu/libc-version.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>

#include "platform/linux/program_start/program_file.h"
#include "platform/linux/program_start/trainer_environment.h"

extern char** environ;

// The program start's process ids are the kernel's.
static_assert(std::is_same_v<pid_t, platform::ProcessId>);

namespace platform {
namespace {

std::vector<char*> pointers(std::vector<std::string>& words) {
  std::vector<char*> result;
  for (std::string& word : words) result.push_back(word.data());
  result.push_back(nullptr);
  return result;
}

// Signals that would end the trainer and are passed on to the game, which
// they are meant to end as well.
constexpr int kPassedOn[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// Every other signal whose default would end the trainer without a fault of
// its own. A launched trainer takes them and goes on: ending it would leave
// the game without its parent, which its launcher watches.
constexpr int kHeld[] = {SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO,
                         SIGPWR,  SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGPIPE};

sigset_t handled_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int number : kPassedOn) sigaddset(&set, number);
  for (int number : kHeld) sigaddset(&set, number);
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) sigaddset(&set, number);
  return set;
}

// Where passed-on signals go (a process, or a process group as its negative
// id; 0: nowhere, the game is gone), and whether the game shares this
// process's group, read by the signal handler.
volatile sig_atomic_t signal_target = 0;
volatile sig_atomic_t game_in_own_group = 1;

void pass_on(int number, siginfo_t* info, void*) {
  const int saved = errno;
  // Sent by this process to its own group, on its way to the game.
  const bool own = info->si_code <= 0 && info->si_pid == getpid();
  // A key of the terminal or its hang-up: the kernel sent it to the whole
  // foreground group, the game included; the game gets it once.
  const bool whole_group = info->si_code == SI_KERNEL && !game_in_own_group;
  if (!own && !whole_group && signal_target != 0) kill(static_cast<pid_t>(signal_target), number);
  errno = saved;
}

void hold(int) {}

// Whether this process has a controlling terminal: started from a shell in
// a terminal (in the foreground or as a background job).
bool has_terminal() {
  const int terminal = open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (terminal < 0) return false;
  close(terminal);
  return true;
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

// The exit status a shell reports for a child's wait status: its exit code,
// or 128 plus the number of the signal that ended it.
int shell_exit_status(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return 1;
}

int reap(pid_t game) {
  int wait_status = 0;
  while (waitpid(game, &wait_status, 0) < 0 && errno == EINTR) {
  }
  signal_target = 0;
  return shell_exit_status(wait_status);
}

void wait_for_game(pid_t game) {
  siginfo_t info{};
  // WNOWAIT: the game stays a zombie (its process id cannot be reused) until
  // it is reaped below under the lock.
  while (waitid(P_PID, static_cast<id_t>(game), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  GameEnd& end = game_end();
  std::unique_lock lock(end.mutex);
  end.status = reap(game);
  end.reaped = true;
  if (!end.windows_gone) {
    // The windows are still open and the runtime's thread is busy with them;
    // ending the whole process here runs no exit handlers beside that thread.
    std::fflush(nullptr);
    _exit(end.status);
  }
  end.ended.notify_all();
}

// The loader of the GNU C library 2.33 and later gives the program the
// first argument it was started with by its option --argv0; an older one
// would refuse the option.
bool loader_takes_argv0() {
  int major = 0;
  int minor = 0;
  return std::sscanf(gnu_get_libc_version(), "%d.%d", &major, &minor) == 2 &&
         (major > 2 || (major == 2 && minor >= 33));
}

}  // namespace

ProcessId start_game(const std::vector<std::string>& command, std::string& error) {
  const sigset_t handled = handled_signals();
  sigprocmask(SIG_BLOCK, &handled, nullptr);
  std::vector<std::string> words = command;
  std::vector<char*> argv = pointers(words);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  short flags = POSIX_SPAWN_SETSIGMASK;
  // Started from a terminal, the game stays in this process's group, as
  // the command of any wrapper does (env, gamemoderun): the terminal's keys
  // reach the game, everything it started and the trainer alike, Ctrl+Z
  // suspends them together and `fg` resumes them together, and the game
  // reads and writes the terminal as its job allows. Elsewhere (Steam,
  // Lutris, a desktop launcher) it gets a group of its own, so that a signal
  // passed on reaches everything it started.
  if (!has_terminal()) {
    flags |= POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setpgroup(&attributes, 0);
  }
  posix_spawnattr_setflags(&attributes, flags);
  posix_spawnattr_setsigmask(&attributes, &none);
  pid_t game = -1;
  const int failure = posix_spawnp(&game, argv[0], nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (failure != 0) {
    error = "cannot start \"" + command[0] + "\": " + std::strerror(failure);
    sigprocmask(SIG_UNBLOCK, &handled, nullptr);
    return -1;
  }
  return game;
}

void run_trainer_again(const char* program_name, const std::vector<std::string>& arguments, std::string& error) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  environment = trainer_environment(environment);
  std::vector<char*> envp = pointers(environment);

  const std::optional<ProgramFile> own = program_file();
  if (!own) {
    error = "cannot run the trainer again: its program file is not in /proc/self/maps";
    return;
  }
  std::vector<std::string> words{program_name != nullptr ? program_name : own->path};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // By its path, the kernel names the process after the file, as when the
  // player started it.
  if (!own->deleted) {
    std::vector<char*> argv = pointers(words);
    execve(own->path.c_str(), argv.data(), envp.data());
    error = "cannot run the trainer again (" + own->path + "): " + std::strerror(errno);
  } else {
    error = "cannot run the trainer again: its program file " + own->path + " was removed or replaced";
  }
  // The kernel still holds the file this process runs as /proc/self/exe:
  // the program itself, or the loader it was started through. Either way the
  // process would be named "exe"; the trainer names itself again (see
  // LaunchedGame).
  if (started_by_its_path(*own)) {
    std::vector<char*> argv = pointers(words);
    execve("/proc/self/exe", argv.data(), envp.data());
  } else if (!own->deleted) {
    if (const std::optional<ProgramFile> loader = loader_that_started_this()) {
      // A file the loader may read but the kernel would not run (one
      // without its execute bit): the loader once more.
      std::vector<std::string> through_loader{loader->path};
      if (loader_takes_argv0()) through_loader.insert(through_loader.end(), {"--argv0", words.front()});
      through_loader.push_back(own->path);
      through_loader.insert(through_loader.end(), arguments.begin(), arguments.end());
      std::vector<char*> argv = pointers(through_loader);
      execve("/proc/self/exe", argv.data(), envp.data());
    }
  }
}

void with_passed_on_signals_held(const std::function<void()>& step) {
  sigset_t passed_on;
  sigemptyset(&passed_on);
  for (int number : kPassedOn) sigaddset(&passed_on, number);
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &passed_on, &before);
  step();
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

bool is_own_child(ProcessId process) {
  if (process <= 0) return false;
  siginfo_t info{};
  // Without WNOWAIT nothing is reaped; a process that is not this one's
  // child gives ECHILD.
  return waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

LaunchedGame::LaunchedGame(ProcessId game) : game_(game) {
  // The process carries its program's name, however it was run again.
  if (const std::optional<ProgramFile> own = program_file()) {
    prctl(PR_SET_NAME, process_name_of(own->path).c_str(), 0, 0, 0);
  }
  const pid_t group = getpgrp();
  game_in_own_group = getpgid(game) != group;
  // In a group of its own the game's group gets the signal; in this
  // process's group, the whole group when this process leads it (a job of
  // the shell: the game, all it started, and this process, which lets its
  // own go by); otherwise only the game.
  signal_target = game_in_own_group ? -getpgid(game) : (group == getpid() ? -group : game);

  struct sigaction passing {};
  passing.sa_sigaction = pass_on;
  sigemptyset(&passing.sa_mask);
  passing.sa_flags = SA_RESTART | SA_SIGINFO;
  for (int number : kPassedOn) sigaction(number, &passing, nullptr);
  // A handler, not SIG_IGN: programs the trainer starts get the default
  // back when they run.
  struct sigaction holding {};
  holding.sa_handler = hold;
  sigemptyset(&holding.sa_mask);
  holding.sa_flags = SA_RESTART;
  for (int number : kHeld) sigaction(number, &holding, nullptr);
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) sigaction(number, &holding, nullptr);

  // Blocked since the game was started; any that came meanwhile arrive now.
  const sigset_t handled = handled_signals();
  pthread_sigmask(SIG_UNBLOCK, &handled, nullptr);
  try {
    std::thread(wait_for_game, game).detach();
    watching_ = true;
  } catch (const std::system_error& e) {
    watch_error_ = std::string("cannot watch the game: ") + e.what();
  }
}

int LaunchedGame::wait_for_exit_status() {
  if (!watching_) return reap(game_);
  GameEnd& end = game_end();
  std::unique_lock lock(end.mutex);
  end.windows_gone = true;
  end.ended.wait(lock, [&] { return end.reaped; });
  return end.status;
}

}  // namespace platform
