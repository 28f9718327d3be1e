// SPDX-License-Identifier: GPL-3.0-or-later
// The party-member record chain and where a member's fields lie in the record
// (the addresses and offsets are game_layout's: game_data.h, member_fields.h).
//
// The game keeps a pointer at 0x640D80 (the root); root + 0x50 holds a second
// pointer; second + 0x1B8C holds the address of the party table, an array of
// 32-bit pointers to member objects. A member's statistics block (the record)
// begins at member object + 0x5B4; its fields lie at fixed offsets from there.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/game/pointer_chain.h"
#include "game_layout/game_data.h"
#include "game_layout/member_fields.h"

namespace trainer {

using game_layout::kMemberPageCount;

// The fields of a member's record and their offsets.
using game_layout::MemberField;
using game_layout::MemberFieldInfo;
inline constexpr const auto& kMemberFieldMap = game_layout::kMemberFields;

// The record base of the member on a member page (1 to 10): four reads, at
// 0x640D80, root + 0x50, second + 0x1B8C and party table + slot; then
// member object + 0x5B4 without a read.
ChainResult resolve_member_record(GameProcessId game, int page);
ChainResult resolve_member_record_at_slot(GameProcessId game, std::string_view slot_text);

constexpr GameAddress field_address(GameAddress record_base, MemberField field) {
  return add_to_address(static_cast<std::int32_t>(record_base), kMemberFieldMap[static_cast<int>(field)].offset);
}

}  // namespace trainer
