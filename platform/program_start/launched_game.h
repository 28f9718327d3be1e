// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the game as the trainer's own child (--launch) and staying its
// parent until it ends.
//
// Linux lets a process trace its descendants even where Yama's ptrace_scope 1
// refuses every other process of the same user, so a game started by the
// trainer can be edited there without any rights. Launchers such as Steam and
// Lutris watch the command they started, so the trainer's process lives as
// long as the game: it ends when the game ends, with the game's status, and
// after the player's 退出 it only closes its windows and goes on waiting.
// Started from a terminal, the trainer and the game are one job of the
// shell, as a command behind env or gamemoderun is.
//
// Each platform starts, watches and waits for the game its own way; the
// program decides when. Signals, process groups and the dynamic loader below
// are Linux's (platform/linux/program_start/launched_game.cpp).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/process_id.h"

namespace platform {

// Starts `command` (searched on PATH when it has no slash; never through a
// shell) as a child with this process's environment, working folder and
// standard streams. From a terminal the child stays in this process's group,
// the terminal's job; elsewhere it gets a group of its own. The signals a
// launched trainer passes on or holds (see LaunchedGame) are blocked in this
// process from here on (the child gets an empty mask), so that none is lost
// before the trainer, run again, handles them. Gives the child's process id,
// or -1 with `error` saying why it could not start.
ProcessId start_game(const std::vector<std::string>& command, std::string& error);

// Runs this program's own file again in this same process (so the game
// stays its child), with the environment meant for the trainer rather than
// the game (see platform/linux/program_start/trainer_environment.h),
// `program_name` as its first argument and then `arguments`. The file is the one the
// program was loaded from, also when the dynamic loader was started with it
// as its argument; the process keeps the file's name. Returns only when that
// fails, with `error` saying why.
void run_trainer_again(const char* program_name, const std::vector<std::string>& arguments, std::string& error);

// Runs `step` with the signals passed on to the game (see LaunchedGame)
// held back, so that none ends this process before the trainer, run again
// by `step`, passes them on itself; those that came meanwhile arrive after.
void with_passed_on_signals_held(const std::function<void()>& step);

// Whether `process` is a child of this process that has not been waited for:
// the trainer only ever waits for, and passes signals to, a game it started.
bool is_own_child(ProcessId process);

// The game this trainer started, watched from the start of its windows to
// the end of the process.
class LaunchedGame {
 public:
  // Names the process after its program file, and from now on (unblocking
  // any that came meanwhile):
  // - passes SIGTERM, SIGINT, SIGHUP and SIGQUIT on to the game (its group,
  //   or the job it shares with this process), except those the terminal
  //   already sent to the game's group itself (its keys, its hang-up);
  // - takes every other signal that would end the process without a fault
  //   of its own (SIGUSR1, SIGPIPE, SIGALRM, the real-time signals, ...) and
  //   goes on, so that the game is never left without its parent;
  // and starts a thread that waits for the game: when it ends while the
  // trainer's windows are open, the process ends at once with the game's
  // status (the X server takes the windows, the tray icon and the hot keys
  // with it). Without that thread (no thread could be started), watching()
  // is false and the trainer should open no windows.
  explicit LaunchedGame(ProcessId game);
  LaunchedGame(const LaunchedGame&) = delete;
  LaunchedGame& operator=(const LaunchedGame&) = delete;

  bool watching() const { return watching_; }
  // Why it is not watching.
  const std::string& watch_error() const { return watch_error_; }

  // Called once the windows are gone (or were never opened): waits for the
  // game and gives the exit status the trainer ends with.
  int wait_for_exit_status();

 private:
  ProcessId game_;
  bool watching_ = false;
  std::string watch_error_;
};

}  // namespace platform
