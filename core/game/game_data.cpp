// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/game_data.h"

#include "core/game/pointer_chain.h"
#include "game_layout/game_data.h"

namespace trainer {

GameDataCheck check_game_data(GameProcessId game) {
  // Id 0 means no game was found.
  if (game == 0) return {false, AccessProblem::game_not_found};
  // The chain stops at the link's address, so that the link can be read separately and a zero link
  // told apart from an unreadable one.
  const ChainResult second_link =
      walk_pointer_chain(game, game_layout::kRootPointer, {}, game_layout::kSecondPointerOffset);
  if (!second_link.address) return {false, second_link.problem};
  const ReadResult second = read_game_value(game, *second_link.address);
  if (!second.value) return {false, second.problem};
  // A readable but zero link is the game before its data is loaded.
  if (*second.value == 0) return {false, AccessProblem::missing_data};
  return {true, AccessProblem::none};
}

}  // namespace trainer
