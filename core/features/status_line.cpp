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

void show_game_status() {
  const GameProcessId game = game_process_id();
  // A game that is found but whose memory the trainer cannot read (the system
  // refuses access, or the game's data is not there yet, as before a save is
  // loaded) cannot be edited either; the features that write ask the same.
  const GameDataCheck root = check_game_data(game);
  const bool editable = root.present;
  const std::string_view caption = editable    ? ui::pages::kGameEditable
                                   : game != 0 ? ui::pages::kGameNotReachable
                                               : ui::pages::kGameNotRunning;
  controls::set_disabled(ui::ids::kWorldMapSwitch, !editable);
  controls::set_text(ui::ids::kGameStatusLabel, caption);
  controls::set_number(ui::ids::kGameStatusLabel, controls::kLabelColour, editable ? controls::kGreen : controls::kRed);
  if (root.problem == AccessProblem::access_refused) explain_refused_access(game);
}

}  // namespace trainer
