// SPDX-License-Identifier: GPL-3.0-or-later
// The game's data and the party behind it. The game keeps a pointer at
// 0x640D80 (the root); root + 0x50 holds a second pointer, the link every
// chain of the game's data starts with; second + 0x4 is the money and
// second + 0x1B8C holds the address of the party table, an array of 32-bit
// pointers to member objects. A member's statistics block (the record)
// begins at member object + 0x5B4.
//
// Every address and offset is written as the hexadecimal text the trainer
// keeps it as and converts at each use (core/game/pointer_chain.h).
#pragma once

#include <array>
#include <string_view>

namespace game_layout {

inline constexpr std::string_view kRootPointer = "640D80";
inline constexpr std::string_view kSecondPointerOffset = "50";  // in the root object
inline constexpr std::string_view kMoneyOffset = "4";           // in the second object
inline constexpr std::string_view kPartyTableOffset = "1b8c";   // in the second object
inline constexpr std::string_view kRecordOffset = "5b4";        // in a member object

// The party members the trainer edits, one member page each: the windows'
// member pages, the handlers registered for each and the slots below all
// count them from here.
inline constexpr int kMemberPageCount = 10;

// The party slot of each member page, as the offset into the party table
// (4 × slot). Pages 1 to 9 edit slots 0 to 8, page 10 edits slot 10; slot 9
// has no page.
inline constexpr std::array<std::string_view, kMemberPageCount> kMemberPageSlots = {"0",  "4",  "8",  "C",  "10",
                                                                      "14", "18", "1c", "20", "28"};

// The world-map encounter field: member object + 0xEC of the member in the
// party's first slot.
inline constexpr std::string_view kEncounterMemberSlot = "0";
inline constexpr std::string_view kWorldMapEncounterOffset = "ec";

}  // namespace game_layout
