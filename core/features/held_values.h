// SPDX-License-Identifier: GPL-3.0-or-later
// Which boxes hold a value the player has seen or typed. Only such boxes are
// ever written into the game: an empty box the trainer never filled and the
// player never touched leaves the game's own value alone.
//
// A box holds a value once a read (or, for the statistics, max) has filled it
// from the game attached now, or once the player has typed, pasted, cut or
// deleted in it (for the element, chosen an item). The runtime's boxes know
// the player's edits; the marks of the trainer's own fills are kept here.
#pragma once

#include <cstddef>

#include "ui/pages/member_fields.h"

namespace trainer {

// The boxes of a member page in the field map's order: the twelve edit boxes
// (0 to 11, experience last), then the element combo box.
inline constexpr std::size_t kElementBox = static_cast<std::size_t>(ui::pages::MemberField::element);
inline constexpr std::size_t kMemberBoxCount = ui::pages::kMemberFields.size();

// The trainer has just filled the box of the member page (1 to 10) from the
// attached game.
void note_member_box_filled(int page, std::size_t box);
// The element box with no item selected holds nothing, whatever filled it.
bool member_box_holds_value(int page, std::size_t box);

void note_money_box_filled();
bool money_box_holds_value();

// The game search on its timer: finds the game, and when the game's process
// id has changed, forgets what the boxes of the unlocked member pages and the
// money box held for the game before. A locked page keeps its values and goes
// on locking them in the new game: the lock is the player's explicit choice.
void search_for_game();

}  // namespace trainer
