// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/command_line.h"

#include "platform/program_start/guide_location.h"

#ifndef TRAINER_VERSION
#error "TRAINER_VERSION must be set by the build (the project's version)"
#endif

namespace trainer {
namespace {

// This name begins the usage, help and version texts.
constexpr const char* kProgram = "veldaran3-trainer";

// A process id written as plain decimal digits, 1 and up.
std::optional<int> process_id(const std::string& text) {
  // Allowing at most 9 digits keeps value * 10 + digit within int, since 999999999 is below 2^31.
  // Rejecting a leading '0' excludes "0" and padded forms such as "012".
  if (text.empty() || text.size() > 9 || text[0] == '0') return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // For example, "123" builds up as 1, then 12, then 123.
    value = value * 10 + (c - '0');
  }
  return value;
}

// Both help_text and usage_text show this same synopsis after the program name.
constexpr const char* kUsageLine = " [--help | --version | --launch COMMAND [ARGUMENT...]]\n";

}  // namespace

CommandLine read_command_line(const std::vector<std::string>& arguments) {
  // The request starts as usage_error, so any argument list that no branch below matches is
  // reported as a usage error.
  CommandLine line;
  if (arguments.empty()) {
    line.request = CommandLineRequest::run;
  } else if (arguments.size() == 1 && arguments[0] == "--help") {
    // --help and --version are accepted only alone; "--help --version", for example, is a usage
    // error.
    line.request = CommandLineRequest::show_help;
  } else if (arguments.size() == 1 && arguments[0] == "--version") {
    line.request = CommandLineRequest::show_version;
  } else if (arguments[0] == "--launch" && arguments.size() >= 2 && !arguments[1].empty()) {
    // Everything after --launch belongs to the command, options included.
    line.request = CommandLineRequest::launch;
    // A non-empty first word is required, so command[0] always names something to start.
    // "--launch" alone, or "--launch ''", is a usage error.
    line.command.assign(arguments.begin() + 1, arguments.end());
  } else if (arguments.size() == 2 && arguments[0] == kLaunchedGameArgument) {
    // An id that process_id rejects leaves the request at usage_error.
    if (const std::optional<int> game = process_id(arguments[1])) {
      line.request = CommandLineRequest::run_launched;
      line.launched_game = *game;
    }
  }
  return line;
}

std::vector<std::string> launched_game_arguments(int game) {
  // These are the two words that read_command_line turns back into run_launched. A game of 0 or
  // below would give a word that process_id rejects.
  return {kLaunchedGameArgument, std::to_string(game)};
}

std::string help_text() {
  // The guide's three texts are placed into the closing sentence of the help.
  const platform::GuideLocation guide = platform::guide_location();
  return std::string("Usage: ") + kProgram + kUsageLine +
         "\n"
         "Edits the party members, money and encounters of Veldaran3 (Kov3.exe)\n"
         "while the game runs under Wine or Proton. Start it beside the game from\n"
         "your desktop session, or let it start the game.\n"
         "\n"
         "  --help     show this help and exit\n"
         "  --version  show the version and exit\n"
         "  --launch COMMAND [ARGUMENT...]\n"
         "             start the game with COMMAND (no shell; the arguments as given,\n"
         "             with this program's environment, folder and standard streams),\n"
         "             then open the trainer. The trainer may then edit the game\n"
         "             even where the system lets a program reach only the programs\n"
         "             it started (Yama ptrace_scope 1, as on Ubuntu). It ends when\n"
         "             the game ends, with the game's exit status; after \"退出\" it\n"
         "             closes its windows and waits for the game. SIGTERM, SIGINT,\n"
         "             SIGHUP and SIGQUIT are passed on to the game. From a terminal,\n"
         "             trainer and game are one job (Ctrl+Z suspends both). A command\n"
         "             that cannot be started gives exit status 127.\n"
         "               Steam launch options:  veldaran3-trainer --launch %command%\n"
         "               Lutris or Wine:        veldaran3-trainer --launch wine Kov3.exe\n"
         "\n"
         "While it runs, the keys F1, F2, W, A, S and D are its hot keys whenever\n"
         "the game or the trainer is the active window; other programs keep them.\n"
         "A window that does not name its process (_NET_WM_PID) goes by the program\n"
         "that holds its X connection, as the X server tells (X-Resource); a window\n"
         "from another computer (ssh -X) is the local ssh's. When the trainer\n"
         "cannot tell whose window is active (no window manager, no active window,\n"
         "or a window that names no process and that the X server cannot place),\n"
         "it keeps the keys, and they act on the game in every program. A key that\n"
         "another program holds does nothing until that program lets it go and the\n"
         "game is switched to again.\n"
         "On a Wayland session it runs on XWayland so that they work while the game\n"
         "has the focus.\n"
         "\n"
         "It reads and writes the game's memory as a debugger does, which needs no\n"
         "administrator rights: when the system refuses, it says how to allow it.\n"
         "It refuses to start with capabilities or set-user-id on its file.\n"
         "\n"
         "Read more in its guide, " + guide.page_in_install + " in the\n" +
         "folder it is installed in (" + guide.package_folder + " for the\n" + guide.package_kind + ").\n";
}

// TRAINER_VERSION is required by the #error check above. The result reads, for example,
// "veldaran3-trainer " followed by the version text and a newline.
std::string version_text() { return std::string(kProgram) + " " + TRAINER_VERSION + "\n"; }

std::string usage_text() {
  // The hint names the same program name that the usage line shows.
  return std::string("Usage: ") + kProgram + kUsageLine + "Try '" + kProgram +
         " --help' for more information.\n";
}

}  // namespace trainer
