// SPDX-License-Identifier: GPL-3.0-or-later
// The values that hang on fixed pointers of their own, outside the game's
// data (game_data.h): the battle-end flag and the two world-map positions.
//
//   0x63F790 -> battle object: battle-end flag at +0x3300
//   0x640D7C -> A; A + 0x32C -> P; position 1 at P + 0x4 (x), P + 0x8 (y)
//   0x640D84 -> Q; position 2 at Q + 0x68 (x), Q + 0x6C (y)
//
// Written as hexadecimal texts, as game_data.h says.
#pragma once

#include <string_view>

namespace game_layout {

inline constexpr std::string_view kBattlePointer = "63f790";
inline constexpr std::string_view kBattleEndFlagOffset = "3300";

inline constexpr std::string_view kPosition1Pointer = "640d7c";
inline constexpr std::string_view kPosition1Link = "32c";
inline constexpr std::string_view kPosition1XOffset = "4";
inline constexpr std::string_view kPosition1YOffset = "8";

inline constexpr std::string_view kPosition2Pointer = "640d84";
inline constexpr std::string_view kPosition2XOffset = "68";
inline constexpr std::string_view kPosition2YOffset = "6c";

}  // namespace game_layout
