// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/hot_keys.h"

#include "core/game/game_data.h"

namespace trainer {
namespace {

std::array<std::int32_t, kHotKeys.size()> hot_key_identifiers{};

}  // namespace

void store_hot_key_identifier(HotKey key, std::int32_t identifier) {
  hot_key_identifiers[static_cast<std::size_t>(key)] = identifier;
}

std::int32_t hot_key_identifier(HotKey key) { return hot_key_identifiers[static_cast<std::size_t>(key)]; }

void hot_key_pressed(std::int32_t identifier) {
  // A slot left 0 by a refused registration never matches: the runtime's
  // identifiers are never 0.
  const GameProcessId game = game_process_id();
  if (game == 0 || identifier == 0) return;
  for (const HotKeyRow& row : kHotKeys) {
    if (identifier != hot_key_identifier(row.key)) continue;
    if (row.needs == KeyNeeds::game_data && !game_data_present(game)) return;
    row.action(game);
    return;
  }
}

}  // namespace trainer
