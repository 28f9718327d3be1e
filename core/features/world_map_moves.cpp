// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/world_map_moves.h"

#include "core/game/game_memory.h"
#include "core/game/pointer_chain.h"
#include "game_layout/battle_and_map.h"

namespace trainer {
namespace {

// The two positions the moves change: position 1 behind 0x640D7C and +0x32C,
// position 2 behind 0x640D84.
enum class Axis { x, y };
ChainResult position_1(GameProcessId game, Axis axis) {
  namespace layout = game_layout;
  return walk_pointer_chain(game, layout::kPosition1Pointer, {layout::kPosition1Link},
                            axis == Axis::x ? layout::kPosition1XOffset : layout::kPosition1YOffset);
}
ChainResult position_2(GameProcessId game, Axis axis) {
  namespace layout = game_layout;
  return walk_pointer_chain(game, layout::kPosition2Pointer, {},
                            axis == Axis::x ? layout::kPosition2XOffset : layout::kPosition2YOffset);
}

// One move: the step along its axis, and for each position the bound it must
// be inside of (below it for a forward step, above it for a backward one).
struct Move {
  Axis axis;
  std::int32_t step;
  GameValue bound_1;
  GameValue bound_2;
};

constexpr Move kRight = {Axis::x, 250, 3350, 2950};
constexpr Move kLeft = {Axis::x, -250, 250, 250};
constexpr Move kDown = {Axis::y, 200, 2600, 2200};
constexpr Move kUp = {Axis::y, -200, 200, 200};

// Reads the position once, and when it is inside the bound writes it back with
// the step added (32-bit wrap) to the same address. A position that cannot be
// read is left alone.
void step_position(GameProcessId game, const ChainResult& position, GameValue bound, std::int32_t step) {
  if (!position.address) return;
  const ReadResult now = read_game_value(game, *position.address);
  if (!now.value) return;
  const bool inside = step > 0 ? *now.value < bound : *now.value > bound;
  if (!inside) return;
  write_game_value(game, *position.address, static_cast<GameValue>(add_to_address(*now.value, step)));
}

// Position 1 is moved completely before position 2 is looked up.
void move(GameProcessId game, const Move& way) {
  step_position(game, position_1(game, way.axis), way.bound_1, way.step);
  step_position(game, position_2(game, way.axis), way.bound_2, way.step);
}

}  // namespace

void move_right(GameProcessId game) { move(game, kRight); }
void move_left(GameProcessId game) { move(game, kLeft); }
void move_up(GameProcessId game) { move(game, kUp); }
void move_down(GameProcessId game) { move(game, kDown); }

}  // namespace trainer
