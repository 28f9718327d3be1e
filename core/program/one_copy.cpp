// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/one_copy.h"

#include <chrono>
#include <iostream>
#include <memory>

#include "core/features/windows.h"
#include "core/program/command_line.h"
#include "platform/program_start/display.h"
#include "platform/program_start/launched_game.h"
#include "platform/running_copy.h"
#include "runtime/api.h"

namespace trainer {
namespace {

constexpr const char* kProgram = "veldaran3-trainer";

// How long a start waits for the running copy to say it heard. The copy
// answers from its event loop, which a copy that is still starting has not
// reached yet.
constexpr std::chrono::seconds kPatience{30};

// The lock this process holds, from its start to its end.
std::unique_ptr<platform::RunningCopyLock>& held_lock() {
  static auto* const lock = new std::unique_ptr<platform::RunningCopyLock>;
  return *lock;
}

// The display the windows open on, for a launched trainer that runs itself
// again.
std::string& windows_display() {
  static auto* const display = new std::string;
  return *display;
}

std::string process_text(platform::ProcessId pid) { return pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string(); }

}  // namespace

OneCopyStart start_one_copy(const std::string& display, bool launched) {
  OneCopyStart start;
  windows_display() = display;
  if (launched) {
    held_lock() = platform::RunningCopyLock::kept_through_exec(kProgram, display);
    if (held_lock()) return start;
  }
  platform::RunningCopyClaim claim = platform::claim_running_copy(kProgram, display);
  switch (claim.outcome) {
    case platform::RunningCopyClaim::Outcome::held_here:
      held_lock() = std::move(claim.lock);
      return start;
    case platform::RunningCopyClaim::Outcome::not_available:
      start.message = std::string(kProgram) + ": cannot tell whether the trainer already runs on this display (" +
                      claim.reason + "); starting anyway";
      return start;
    case platform::RunningCopyClaim::Outcome::running_elsewhere: break;
  }
  if (!claim.request->heard(kPatience)) {
    start.outcome = FirstStart::no_answer;
    start.message = std::string(kProgram) + ": the trainer already runs on this display" + process_text(claim.other) +
                    " but does not answer";
    return start;
  }
  start.outcome = FirstStart::shown_elsewhere;
  start.message = std::string(kProgram) + ": the trainer already runs on this display" + process_text(claim.other) +
                  "; its window was brought to the front";
  return start;
}

void answer_later_starts() {
  if (!held_lock()) return;
  rt::watch_descriptor(held_lock()->descriptor(), [] {
    if (held_lock() && held_lock()->answer_start()) bring_windows_to_front();
  });
}

void wait_for_game_or_later_start(platform::ProcessId game, const char* program_name) {
  for (;;) {
    if (platform::wait_for_child_or_start(game, held_lock().get()) == platform::WaitOutcome::child_ended) return;
    // Run again where its windows cannot open, the trainer would end and
    // leave the game without its parent, which the launcher watches.
    if (!platform::display_answers(windows_display())) {
      std::cerr << kProgram << ": the display " << windows_display()
                << " does not answer; the windows cannot open again; waiting for the game to end" << std::endl;
      continue;
    }
    // The signals passed on to the game are held until the trainer, run
    // again, passes them on itself: none may end it in between.
    std::string error;
    platform::with_passed_on_signals_held([&] {
      held_lock()->keep_through_exec(true);
      platform::run_trainer_again(program_name, launched_game_arguments(game), error);
      held_lock()->keep_through_exec(false);
    });
    std::cerr << kProgram << ": " << error << "; waiting for the game to end" << std::endl;
  }
}

void release_one_copy_lock() { held_lock().reset(); }

}  // namespace trainer
