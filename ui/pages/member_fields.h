// SPDX-License-Identifier: GPL-3.0-or-later
// The fields of a party member: where the game keeps each in the member's
// record, and the box a member page shows it in. The game access and the
// member pages' description both read this one table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ui::pages {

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

// The kind of box a field is shown in: an edit box taking a number of the
// size the field holds, or the element combo box.
enum class FieldBox { short_integer, byte, integer, element_list };

struct MemberFieldInfo {
  MemberField field;
  std::string_view name;       // the field's name in the game's record
  std::int32_t offset;         // from the record base
  std::string_view caption;    // the label in front of the field's box
  FieldBox box;
  std::int32_t max_length;     // most characters the edit box accepts; 0 for the combo box
  std::string_view max_text;   // what "max out" puts in the box; empty: none
};

// In the order of the page's boxes and of the handlers' visits. Every field is
// a signed 32-bit game value; no other place of the record is touched.
inline constexpr std::array<MemberFieldInfo, 13> kMemberFields = {{
    {MemberField::stamina, "stamina", 0, "体力", FieldBox::short_integer, 4, "9999"},
    {MemberField::stamina_max, "stamina_max", -160, "/", FieldBox::short_integer, 4, "9999"},
    {MemberField::qi, "qi", 4, "真气", FieldBox::short_integer, 3, "999"},
    {MemberField::qi_max, "qi_max", -156, "/", FieldBox::short_integer, 3, "999"},
    {MemberField::essence, "essence", -120, "精元", FieldBox::short_integer, 4, "9999"},
    {MemberField::force, "force", -148, "力道", FieldBox::short_integer, 3, "999"},
    {MemberField::inner_power, "inner_power", -144, "内力", FieldBox::short_integer, 3, "999"},
    {MemberField::sturdiness, "sturdiness", -140, "强壮", FieldBox::short_integer, 3, "999"},
    {MemberField::guard, "guard", -136, "护劲", FieldBox::short_integer, 3, "999"},
    {MemberField::speed, "speed", -132, "速度", FieldBox::short_integer, 3, "999"},
    {MemberField::level, "level", -124, "等级", FieldBox::byte, 2, "99"},
    {MemberField::experience, "experience", -116, "经验", FieldBox::integer, 8, ""},
    {MemberField::element, "element", 40, "属性", FieldBox::element_list, 0, ""},
}};

// A row's place in the table is its field.
constexpr bool rows_in_field_order() {
  for (std::size_t i = 0; i < kMemberFields.size(); ++i) {
    if (static_cast<std::size_t>(kMemberFields[i].field) != i) return false;
  }
  return true;
}
static_assert(rows_in_field_order());

// The element combo box's items; the field holds the index.
inline constexpr std::array<std::string_view, 6> kElementNames = {"无", "金", "木", "水", "火", "土"};

}  // namespace ui::pages
