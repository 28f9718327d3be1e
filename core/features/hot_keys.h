// SPDX-License-Identifier: GPL-3.0-or-later
// The six hot keys: which key does what, and the presses that reach the
// trainer. A key acts only on an attached game.
#pragma once

#include <array>
#include <cstdint>

#include "core/features/battle_end.h"
#include "core/features/encounter_switches.h"
#include "core/features/world_map_moves.h"
#include "core/game/process_search.h"
#include "ui/ids/ids.h"

namespace trainer {

enum class HotKey { maze_switch, end_battle, move_right, move_left, move_up, move_down };

// What a key needs before it acts: the attached game, or also the game's data.
// The keys that write need the data: another program of the game's name may
// have the pointers readable too.
enum class KeyNeeds { game, game_data };

struct HotKeyRow {
  HotKey key;
  std::int32_t virtual_key;
  std::uint32_t legend_line;  // the extras page's line that names the key
  KeyNeeds needs;
  void (*action)(GameProcessId game);
};

// One row per key, in the order they are registered.
inline constexpr std::array<HotKeyRow, 6> kHotKeys = {{
    {HotKey::maze_switch, 0x70 /* F1 */, ui::ids::kMazeKeyCaption, KeyNeeds::game, &flip_maze_switch},
    {HotKey::end_battle, 0x71 /* F2 */, ui::ids::kBattleEndCaption, KeyNeeds::game_data, &end_battle},
    {HotKey::move_right, 'D', ui::ids::kMapMoveRightCaption, KeyNeeds::game_data, &move_right},
    {HotKey::move_left, 'A', ui::ids::kMapMoveLeftCaption, KeyNeeds::game_data, &move_left},
    {HotKey::move_up, 'W', ui::ids::kMapMoveUpCaption, KeyNeeds::game_data, &move_up},
    {HotKey::move_down, 'S', ui::ids::kMapMoveDownCaption, KeyNeeds::game_data, &move_down},
}};

// A row's place in the table is its key.
constexpr bool rows_in_key_order() {
  for (std::size_t i = 0; i < kHotKeys.size(); ++i) {
    if (static_cast<std::size_t>(kHotKeys[i].key) != i) return false;
  }
  return true;
}
static_assert(rows_in_key_order());

// The identifiers the runtime gave the keys (0: the key was refused).
void store_hot_key_identifier(HotKey key, std::int32_t identifier);
std::int32_t hot_key_identifier(HotKey key);

// Called with the identifier of the pressed key.
void hot_key_pressed(std::int32_t identifier);

}  // namespace trainer
