// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/pointer_chain.h"

namespace trainer {

ChainResult walk_pointer_chain(GameProcessId game, std::string_view base_text,
                               std::span<const std::string_view> link_offset_texts,
                               std::string_view last_offset_text) {
  // The value stored at the base address is read, not the base itself; that value is the first
  // pointer in the chain.
  ReadResult link = read_game_value(game, static_cast<GameAddress>(hex_text_to_int(base_text)));
  if (!link.value) return {std::nullopt, link.problem};
  for (std::string_view offset_text : link_offset_texts) {
    // Each offset is added to the previous value with 32-bit wrap-around. For example, a value
    // 0x00A00000 with offset "50" is read at 0x00A00050.
    link = read_game_value(game, add_to_address(*link.value, hex_text_to_int(offset_text)));
    if (!link.value) return {std::nullopt, link.problem};
  }
  // The last offset is added without a read, so the result is an address, not a value. An empty
  // link list gives the base value plus the last offset.
  return {add_to_address(*link.value, hex_text_to_int(last_offset_text)), AccessProblem::none};
}

}  // namespace trainer
