// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/battle_end.h"

#include "core/features/control_access.h"
#include "core/game/game_memory.h"
#include "core/game/pointer_chain.h"
#include "game_layout/battle_and_map.h"
#include "ui/assets/assets.h"

namespace trainer {

bool set_battle_end_flag(GameProcessId game) {
  // The flag hangs on a pointer of its own.
  const ChainResult flag = walk_pointer_chain(game, game_layout::kBattlePointer, {}, game_layout::kBattleEndFlagOffset);
  return flag.address && write_game_value(game, *flag.address, 1).written;
}

void end_battle(GameProcessId game) {
  if (set_battle_end_flag(game)) controls::play_clip(ui::assets::clip_battle_end());
}

}  // namespace trainer
