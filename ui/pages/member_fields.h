// SPDX-License-Identifier: GPL-3.0-or-later
// How a member page shows each field of a party member: the caption in front
// of its box, the kind of box and what "max out" puts in it. Where the game
// keeps each field is game_layout/member_fields.h; this table follows its
// order, so that a field's box and its place in the record are one index.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game_layout/member_fields.h"

namespace ui::pages {

using game_layout::MemberField;

// The kind of box a field is shown in: an edit box taking a number of the
// size the field holds, or the element combo box.
enum class FieldBox { short_integer, byte, integer, element_list };

struct MemberFieldBox {
  MemberField field;
  std::string_view caption;   // the label in front of the field's box
  FieldBox box;
  std::int32_t max_length;    // most characters the edit box accepts; 0 for the combo box
  std::string_view max_text;  // what "max out" puts in the box; empty: none
};

// One row per field of game_layout::kMemberFields, in its order.
inline constexpr std::array<MemberFieldBox, game_layout::kMemberFields.size()> kMemberFieldBoxes = {{
    {MemberField::stamina, "体力", FieldBox::short_integer, 4, "9999"},
    {MemberField::stamina_max, "/", FieldBox::short_integer, 4, "9999"},
    {MemberField::qi, "真气", FieldBox::short_integer, 3, "999"},
    {MemberField::qi_max, "/", FieldBox::short_integer, 3, "999"},
    {MemberField::essence, "精元", FieldBox::short_integer, 4, "9999"},
    {MemberField::force, "力道", FieldBox::short_integer, 3, "999"},
    {MemberField::inner_power, "内力", FieldBox::short_integer, 3, "999"},
    {MemberField::sturdiness, "强壮", FieldBox::short_integer, 3, "999"},
    {MemberField::guard, "护劲", FieldBox::short_integer, 3, "999"},
    {MemberField::speed, "速度", FieldBox::short_integer, 3, "999"},
    {MemberField::level, "等级", FieldBox::byte, 2, "99"},
    {MemberField::experience, "经验", FieldBox::integer, 8, ""},
    {MemberField::element, "属性", FieldBox::element_list, 0, ""},
}};

constexpr bool boxes_in_field_order() {
  for (std::size_t i = 0; i < kMemberFieldBoxes.size(); ++i) {
    if (kMemberFieldBoxes[i].field != game_layout::kMemberFields[i].field) return false;
  }
  return true;
}
static_assert(boxes_in_field_order());

// The element combo box's items; the field holds the index.
inline constexpr std::array<std::string_view, 6> kElementNames = {"无", "金", "木", "水", "火", "土"};

}  // namespace ui::pages
