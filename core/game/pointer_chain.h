// SPDX-License-Identifier: GPL-3.0-or-later
// Pointer chains: a fixed game address, pointers followed through offsets,
// and a last offset that gives the address of the value a feature edits.
// Every link is kept as a hexadecimal address text and converted at each use.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "core/game/game_memory.h"

namespace trainer {

struct ChainResult {
  std::optional<GameAddress> address;  // nothing: the chain could not be resolved
  AccessProblem problem = AccessProblem::none;
};

// Reads the value at the base address; for each link offset in order reads
// the value at (previous value + offset); the result is the last value + the
// last offset. The walk stops at the first read that fails, so no address is
// ever derived from a failed read.
ChainResult walk_pointer_chain(GameProcessId game, std::string_view base_text,
                               std::span<const std::string_view> link_offset_texts,
                               std::string_view last_offset_text);

inline ChainResult walk_pointer_chain(GameProcessId game, std::string_view base_text,
                                      std::initializer_list<std::string_view> link_offset_texts,
                                      std::string_view last_offset_text) {
  return walk_pointer_chain(game, base_text, std::span(link_offset_texts.begin(), link_offset_texts.size()),
                            last_offset_text);
}

}  // namespace trainer
