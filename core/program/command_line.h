// SPDX-License-Identifier: GPL-3.0-or-later
// What the trainer takes from its command line and its environment before any
// window opens: `--help`, `--version` or `--launch COMMAND [ARGUMENT...]` and
// nothing else. Plain C++: the caller prints the texts.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace trainer {

enum class CommandLineRequest {
  run,           // no arguments: start the trainer
  show_help,     // --help: print help_text() on standard output, exit 0
  show_version,  // --version: print version_text() on standard output, exit 0
  launch,        // --launch COMMAND [ARGUMENT...]: start the game, then the trainer
  run_launched,  // the trainer run again after --launch started the game
  usage_error,   // anything else: print usage_text() on standard error, exit 2
};

inline constexpr int kUsageErrorExitCode = 2;
inline constexpr int kNoDisplayExitCode = 1;
// The status of a command that --launch could not start, as a shell gives it.
inline constexpr int kCannotStartExitCode = 127;

// After starting the game, the trainer runs itself again with this argument
// and the game's process id; it is not for players and `--help` does not
// name it. A trainer given it waits for that process only if it is its own
// child (see platform/program_start/launched_game.h).
inline constexpr const char* kLaunchedGameArgument = "--launched-game-process";

// The arguments the trainer runs itself again with after starting `game`.
std::vector<std::string> launched_game_arguments(int game);

struct CommandLine {
  CommandLineRequest request = CommandLineRequest::usage_error;
  // launch: the command and its arguments, exactly as given.
  std::vector<std::string> command;
  // run_launched: the game's process id (a positive number).
  int launched_game = 0;
};

// `arguments` are the words after the program's name.
CommandLine read_command_line(const std::vector<std::string>& arguments);

std::string help_text();
std::string version_text();
std::string usage_text();

}  // namespace trainer
