// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing 32-bit values of the game's memory. Every transfer (a
// single value, or a list of values written together) opens the game process,
// moves exactly 4 bytes a value and closes the process again; no handle is kept between transfers, so a game that exits
// and comes back under a new id needs nothing reset.
//
// A transfer tells its outcome apart from the value: a game value of -1
// (bytes FF FF FF FF) is a successful read like any other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/game/process_search.h"

namespace trainer {

using GameAddress = std::uint32_t;
using GameValue = std::int32_t;

// Why a transfer (or a pointer chain) failed; the status line tells the
// player what to do about each.
enum class AccessProblem {
  none,
  game_not_found,  // no such process (id 0, or the game has exited)
  access_refused,  // the system does not let the trainer at the game's memory
  missing_data,    // the address holds nothing readable or writable
};

struct ReadResult {
  std::optional<GameValue> value;
  AccessProblem problem = AccessProblem::none;
};

struct WriteResult {
  bool written = false;
  AccessProblem problem = AccessProblem::none;
};

// Converts a hexadecimal address text without prefix ("640D80", "1b8c") to a
// number; a text the conversion rejects gives 0.
std::int32_t hex_text_to_int(std::string_view text);

// The process id 0xFFFFFFFF names the trainer itself.
ReadResult read_game_value(GameProcessId game, GameAddress address);
WriteResult write_game_value(GameProcessId game, GameAddress address, GameValue value);

// One value to write and where.
struct GameWrite {
  GameAddress address = 0;
  GameValue value = 0;
};

// How far a list of writes got: `written` values went in, in the list's
// order; when that is short of the list, the next one failed for `problem`
// and nothing after it was tried.
struct WritesResult {
  std::size_t written = 0;
  AccessProblem problem = AccessProblem::none;
};

// Writes the values in the list's order through one opening of the game,
// exactly as write_game_value would one after another, stopping at the first
// that does not reach the game.
WritesResult write_game_values(GameProcessId game, std::span<const GameWrite> writes);

// A game address formed from a value read (taken as signed) and a signed
// offset: the exact sum reduced to its low 32 bits, that is 32-bit addition
// with wrap-around, so a pointer read as negative still reaches above 2 GB.
constexpr GameAddress add_to_address(std::int32_t base, std::int32_t offset) {
  return static_cast<GameAddress>(static_cast<std::int64_t>(base) + static_cast<std::int64_t>(offset));
}

}  // namespace trainer
