// SPDX-License-Identifier: GPL-3.0-or-later
// Which boxes hold a value. Only such boxes are ever written into the game: a
// box that shows nothing leaves the game's own value alone.
//
// An edit box holds a value when it shows one: a number read or maxed from
// the game, typed or pasted by the player, 0 included (a number box shows 0
// as "0"). A box that was never filled, or that the player emptied, holds
// nothing. The element box holds a value when it has an item selected.
//
// What the player sees is what would be written: when the game goes away,
// the boxes of the unlocked member pages and the money box are emptied, so
// that no value shown for one game is written into the next.
#pragma once

#include <cstddef>

#include "game_layout/member_fields.h"

namespace trainer {

// The boxes of a member page in the field map's order: the twelve edit boxes
// (0 to 11, experience last), then the element combo box.
inline constexpr std::size_t kElementBox = static_cast<std::size_t>(game_layout::MemberField::element);
inline constexpr std::size_t kMemberBoxCount = game_layout::kMemberFields.size();

// Whether the box of the member page (1 to 10) holds a value.
bool member_box_holds_value(int page, std::size_t box);
bool money_box_holds_value();

// The game search on its timer: finds the game, and when the game that was
// attached has gone (ended, or replaced by another process), empties the
// boxes of the unlocked member pages and the money box. A locked page keeps
// its values and goes on locking them in the next game: the lock is the
// player's explicit choice. Values typed while no game ran are kept for the
// game that comes.
void search_for_game();

}  // namespace trainer
