// SPDX-License-Identifier: GPL-3.0-or-later
// The party-member record chain and where a member's fields lie in the record.
//
// The game keeps a pointer at 0x640D80 (the root); root + 0x50 holds a second
// pointer; second + 0x1B8C holds the address of the party table, an array of
// 32-bit pointers to member objects. A member's statistics block (the record)
// begins at member object + 0x5B4; its fields lie at fixed offsets from there.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/game/pointer_chain.h"
#include "ui/pages/member_fields.h"

namespace trainer {

inline constexpr std::string_view kRootPointerText = "640D80";
inline constexpr std::string_view kSecondPointerOffsetText = "50";
inline constexpr std::string_view kPartyTableOffsetText = "1b8c";
inline constexpr std::string_view kRecordOffsetText = "5b4";

inline constexpr int kMemberPageCount = 10;

// The party slot of each member page as the offset into the party table
// (4 × slot). Pages 1 to 9 edit slots 0 to 8, page 10 edits slot 10; slot 9
// has no page.
inline constexpr std::array<std::string_view, kMemberPageCount> kMemberPageSlotTexts = {
    "0", "4", "8", "C", "10", "14", "18", "1c", "20", "28"};

// The fields of a member's record: their offsets and how a member page shows
// them are one table, shared with the pages' description.
using ui::pages::MemberField;
using ui::pages::MemberFieldInfo;
inline constexpr const auto& kMemberFieldMap = ui::pages::kMemberFields;

// The record base of the member on a member page (1 to 10): four reads, at
// 0x640D80, root + 0x50, second + 0x1B8C and party table + slot; then
// member object + 0x5B4 without a read.
ChainResult resolve_member_record(GameProcessId game, int page);
ChainResult resolve_member_record_at_slot(GameProcessId game, std::string_view slot_text);

constexpr GameAddress field_address(GameAddress record_base, MemberField field) {
  return add_to_address(static_cast<std::int32_t>(record_base), kMemberFieldMap[static_cast<int>(field)].offset);
}

}  // namespace trainer
