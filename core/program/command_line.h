// SPDX-License-Identifier: GPL-3.0-or-later
// What the trainer takes from its command line and its environment before any
// window opens: `--help`, `--version` or `--launch COMMAND [ARGUMENT...]` and
// nothing else, and whether there is a display to open windows on. Plain C++:
// the caller prints the texts and applies the platform choice.
#pragma once

#include <functional>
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

// After starting the game, the trainer runs itself again with this argument
// and the game's process id; it is not for players and `--help` does not
// name it. A trainer given it waits for that process only if it is its own
// child (see launched_game.h).
inline constexpr const char* kLaunchedGameArgument = "--launched-game-process";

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

// Looks up an environment variable; nothing when it is unset or empty.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// How the windows will reach the screen.
struct DisplayChoice {
  // False: there is no display the toolkit could open; `message` says so and
  // the program ends with kNoDisplayExitCode instead of letting the toolkit
  // abort.
  bool display_found = true;
  // A value for QT_QPA_PLATFORM to set before the toolkit starts, when the
  // trainer picks the platform itself (XWayland on a Wayland session).
  std::optional<std::string> platform;
  // One line for standard error (without the line end), or empty.
  std::string message;
};

// The trainer's hot keys are X11 key grabs, which a Wayland compositor does
// not offer to its own clients: on a Wayland session the trainer runs on
// XWayland, where the grabs see keys pressed while an X11 window (the game
// under Wine) has the focus. A platform the user chose is kept.
DisplayChoice choose_display(const EnvironmentLookup& environment);

// The X display the windows will open on (DISPLAY), or nothing when the
// toolkit's platform, as chosen, is not X11 (offscreen, wayland, ...).
std::optional<std::string> x_display_of_windows(const EnvironmentLookup& environment, const DisplayChoice& choice);

}  // namespace trainer
