// SPDX-License-Identifier: GPL-3.0-or-later
// The Veldaran3 trainer: finds the game "Kov3.exe" running under Wine or Proton
// and edits its party members, money and encounters.
//
// A start with capabilities or set-user-id is refused before this runs (see
// the platform's program start, platform/linux/program_start/refuse_privileges.cpp).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/program/command_line.h"
#include "core/program/one_copy.h"
#include "core/program/program.h"
#include "core/program/program_folder.h"
#include "platform/process_id.h"
#include "platform/program_start/display.h"
#include "platform/program_start/launched_game.h"

namespace {

// --launch: starts the game, then runs the trainer again in this process
// without what the launcher meant for the game alone (see
// platform/program_start/launched_game.h). Returns only when something
// failed.
int launch(const std::vector<std::string>& command, const char* program_name) {
  std::string error;
  const platform::ProcessId game = platform::start_game(command, error);
  if (game < 0) {
    std::cerr << "veldaran3-trainer: " << error << std::endl;
    return trainer::kCannotStartExitCode;
  }
  platform::run_trainer_again(program_name, trainer::launched_game_arguments(game), error);
  // The game runs: stay its parent without windows, as after 退出.
  std::cerr << "veldaran3-trainer: " << error << "; waiting for the game to end" << std::endl;
  platform::LaunchedGame launched(game);
  return launched.wait_for_exit_status();
}

// The game a launched trainer follows, from the start of its windows to the
// end of the process.
std::optional<platform::LaunchedGame> launched_game_followed;
bool launched_game_waited_for = false;

// The toolkit ends the process with exit(1) when it loses its display (a
// session that ends, an X server that crashes). A launched game runs on
// then, and its launcher watches this process: stay the game's parent,
// without windows, as after 退出, and end with its status. Registered before
// the event loop starts, once the runtime's objects are there, so it runs
// before their clean-up (which tears windows down under a toolkit that has
// lost its display) and after the sound's, which is registered when the first
// clip plays.
void follow_launched_game_at_exit() {
  if (!launched_game_followed || std::exchange(launched_game_waited_for, true)) return;
  std::cerr << "veldaran3-trainer: the trainer's windows are gone; waiting for the game to end" << std::endl;
  std::fflush(nullptr);
  trainer::release_one_copy_lock();
  std::_Exit(launched_game_followed->wait_for_exit_status());
}

// The game a launched trainer follows, and the name it runs itself by.
platform::ProcessId launched_game_process = 0;
const char* program_name = nullptr;

// The status a launched trainer ends with once its windows are gone. Until
// the game ends, a later start on this display opens the windows again.
int end_with_launched_game() {
  launched_game_waited_for = true;
  trainer::wait_for_game_or_later_start(launched_game_process, program_name);
  return launched_game_followed->wait_for_exit_status();
}

}  // namespace

int main(int argc, char** argv) {
  // The trainer takes nothing from its command line but these requests; the
  // toolkit's own options (-platform, -display, ...) are refused as well.
  const trainer::CommandLine line =
      trainer::read_command_line(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  platform::ProcessId launched_game = 0;
  switch (line.request) {
    case trainer::CommandLineRequest::show_help: std::cout << trainer::help_text(); return 0;
    case trainer::CommandLineRequest::show_version: std::cout << trainer::version_text(); return 0;
    case trainer::CommandLineRequest::usage_error:
      std::cerr << trainer::usage_text();
      return trainer::kUsageErrorExitCode;
    case trainer::CommandLineRequest::launch: return launch(line.command, argc > 0 ? argv[0] : nullptr);
    case trainer::CommandLineRequest::run_launched:
      // Only a game this very process started: the argument must not let
      // anyone make the trainer wait for, or signal, another process.
      if (!platform::is_own_child(line.launched_game)) {
        std::cerr << "veldaran3-trainer: process " << line.launched_game << " is not a game this trainer started\n"
                  << trainer::usage_text();
        return trainer::kUsageErrorExitCode;
      }
      launched_game = line.launched_game;
      break;
    case trainer::CommandLineRequest::run: break;
  }

  // Once per start of the windows (a launched trainer says it after its
  // re-execution only).
  if (const std::string warning = trainer::program_folder_warning(); !warning.empty()) {
    std::cerr << warning << std::endl;
  }

  // Decided before the toolkit starts: without a display it would abort, and
  // the platform it uses is read from the environment when it starts.
  const platform::DisplayChoice display = platform::choose_display();
  if (!display.message.empty()) std::cerr << display.message << std::endl;
  // From here on the trainer follows the game (after the message above, as
  // a game that ends at once ends the trainer at once).
  if (launched_game > 0) {
    launched_game_followed.emplace(launched_game);
    launched_game_process = launched_game;
    program_name = argc > 0 ? argv[0] : nullptr;
    if (!launched_game_followed->watching()) {
      // Windows that stayed open after the game ended would keep its
      // launcher waiting: stay with the game without them.
      std::cerr << "veldaran3-trainer: " << launched_game_followed->watch_error() << "; waiting for the game to end"
                << std::endl;
      return end_with_launched_game();
    }
    trainer::call_before_event_loop([] { std::atexit(follow_launched_game_at_exit); });
  }
  if (!display.display_found) {
    // A launched game keeps running without the trainer's windows.
    return launched_game > 0 ? end_with_launched_game() : trainer::kNoDisplayExitCode;
  }
  // One copy per user and display: beside a running copy this start only
  // brings that one's window to the front. A launched game keeps running,
  // with the running copy as its trainer.
  if (const auto windows_display = platform::display_of_windows(display)) {
    // The toolkit ends the process at once when its display does not answer;
    // a launched trainer stays with its game instead, as after 退出.
    if (launched_game > 0 && !platform::display_answers(*windows_display)) {
      std::cerr << "veldaran3-trainer: the display \"" << *windows_display
                << "\" does not answer, so the windows cannot open; waiting for the game to end" << std::endl;
      return end_with_launched_game();
    }
    const trainer::OneCopyStart start = trainer::start_one_copy(*windows_display, launched_game > 0);
    if (!start.message.empty()) std::cerr << start.message << std::endl;
    if (start.outcome == trainer::FirstStart::shown_elsewhere) {
      return launched_game > 0 ? end_with_launched_game() : 0;
    }
    if (start.outcome == trainer::FirstStart::no_answer && launched_game == 0) return 1;
  }
  platform::apply_display_choice(display);

  // The toolkit sees only the program's name: the private argument of a
  // launched trainer is no option of its own.
  int toolkit_argc = argc > 0 ? 1 : 0;
  const int status = rt::run_application(toolkit_argc, argv, trainer::program_header(), trainer::start_routine);
  // 退出 closed the windows, the tray icon and the hot keys; a launcher
  // watching this process sees it end with the game.
  return launched_game > 0 ? end_with_launched_game() : status;
}
