// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/game_data.h"

#include "core/game/member_record.h"
#include "core/game/pointer_chain.h"

namespace trainer {

GameDataCheck check_game_data(GameProcessId game) {
  if (game == 0) return {false, AccessProblem::game_not_found};
  const ChainResult second_link = walk_pointer_chain(game, kRootPointerText, {}, kSecondPointerOffsetText);
  if (!second_link.address) return {false, second_link.problem};
  const ReadResult second = read_game_value(game, *second_link.address);
  if (!second.value) return {false, second.problem};
  if (*second.value == 0) return {false, AccessProblem::missing_data};
  return {true, AccessProblem::none};
}

}  // namespace trainer
