// SPDX-License-Identifier: GPL-3.0-or-later
// The party-member record chain and the field map of a member's record.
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

enum class MemberField {
  stamina,
  stamina_max,
  qi,
  qi_max,
  essence,
  force,
  inner_power,
  sturdiness,
  guard,
  speed,
  level,
  experience,
  element,
};

struct MemberFieldInfo {
  MemberField field;
  std::string_view name;
  std::int32_t offset;         // from the record base
  std::string_view caption;    // the label left of the field's box
  char edit_box;               // position '1'..'C' of the page's edit box; 0 for the element combo box
  std::string_view max_text;   // what "max out" puts in the box; empty: none
  int edit_length;             // most characters the box accepts; 0 for the combo box
};

// In the order the handlers visit the fields. Every field is a signed 32-bit
// game value; no other place of the record is touched.
inline constexpr std::array<MemberFieldInfo, 13> kMemberFieldMap = {{
    {MemberField::stamina, "stamina", 0, "体力", '1', "9999", 4},
    {MemberField::stamina_max, "stamina_max", -160, "体力", '2', "9999", 4},
    {MemberField::qi, "qi", 4, "真气", '3', "999", 3},
    {MemberField::qi_max, "qi_max", -156, "真气", '4', "999", 3},
    {MemberField::essence, "essence", -120, "精元", '5', "9999", 4},
    {MemberField::force, "force", -148, "力道", '6', "999", 3},
    {MemberField::inner_power, "inner_power", -144, "内力", '7', "999", 3},
    {MemberField::sturdiness, "sturdiness", -140, "强壮", '8', "999", 3},
    {MemberField::guard, "guard", -136, "护劲", '9', "999", 3},
    {MemberField::speed, "speed", -132, "速度", 'A', "999", 3},
    {MemberField::level, "level", -124, "等级", 'B', "99", 2},
    {MemberField::experience, "experience", -116, "经验", 'C', "", 8},
    {MemberField::element, "element", 40, "属性", 0, "", 0},
}};

// The element combo box's items; the field holds the index.
inline constexpr std::array<std::string_view, 6> kElementNames = {"无", "金", "木", "水", "火", "土"};

const MemberFieldInfo& field_info(MemberField field);

// The record base of the member on a member page (1 to 10): four reads, at
// 0x640D80, root + 0x50, second + 0x1B8C and party table + slot; then
// member object + 0x5B4 without a read.
ChainResult resolve_member_record(GameProcessId game, int page);
ChainResult resolve_member_record_at_slot(GameProcessId game, std::string_view slot_text);

constexpr GameAddress field_address(GameAddress record_base, MemberField field) {
  return add_to_address(static_cast<std::int32_t>(record_base), kMemberFieldMap[static_cast<int>(field)].offset);
}

}  // namespace trainer
