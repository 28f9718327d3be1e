// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/status_line.h"

#include <string_view>

#include "core/features/access_help.h"
#include "core/features/control_access.h"
#include "core/game/game_data.h"
#include "core/game/process_search.h"
#include "ui/ids/ids.h"
#include "ui/pages/status_line_texts.h"

namespace trainer {

namespace {

// A process that is found but cannot be edited is either refused by the
// system (the access advice tells how to fix that) or readable with its data
// not there yet, as before a save is loaded; one that has gone since the
// search is no longer running.
std::string_view status_caption(const GameDataCheck& check) {
  if (check.present) return ui::pages::kGameEditable;
  switch (check.problem) {
    case AccessProblem::access_refused:
      return ui::pages::kGameNotReachable;
    case AccessProblem::missing_data:
      return ui::pages::kGameDataNotLoaded;
    case AccessProblem::none:
    case AccessProblem::game_not_found:
      break;
  }
  return ui::pages::kGameNotRunning;
}

}  // namespace

void show_game_status() {
  const GameProcessId game = game_process_id();
  // The features that write ask the same check.
  const GameDataCheck root = check_game_data(game);
  const bool editable = root.present;
  controls::set_disabled(ui::ids::kWorldMapSwitch, !editable);
  controls::set_text(ui::ids::kGameStatusLabel, status_caption(root));
  controls::set_number(ui::ids::kGameStatusLabel, controls::kLabelColour, editable ? controls::kGreen : controls::kRed);
  if (root.problem == AccessProblem::access_refused) explain_refused_access(game);
}

}  // namespace trainer
