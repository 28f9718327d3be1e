// SPDX-License-Identifier: GPL-3.0-or-later
// The extras page and the hot keys: money, the two encounter switches, ending
// a battle and the instant moves on the world map.
#pragma once

#include <array>
#include <cstdint>

namespace trainer {

void read_money();
void write_money();
void toggle_world_map_encounters();
void world_map_encounter_tick();
void maze_encounter_tick();

// The six hot keys in the order they are registered: F1, F2, D, A, W, S.
enum class HotKey { maze_switch, end_battle, move_right, move_left, move_up, move_down };
inline constexpr std::array<std::int32_t, 6> kHotKeyVirtualKeys = {0x70, 0x71, 0x44, 0x41, 0x57, 0x53};

// The identifiers the runtime gave the six keys (0: the key was refused).
void store_hot_key_identifier(HotKey key, std::int32_t identifier);
std::int32_t hot_key_identifier(HotKey key);

// Called with the identifier of the pressed key.
void hot_key_pressed(std::int32_t identifier);

}  // namespace trainer
