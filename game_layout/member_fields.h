// SPDX-License-Identifier: GPL-3.0-or-later
// The fields of a party member's record: where the game keeps each, as an
// offset from the record base (member object + 0x5B4, game_data.h). Every
// field is a signed 32-bit game value; no other place of the record is
// touched. How a member page shows each field is ui/pages/member_fields.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace game_layout {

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
  element,  // the index of the member's element (ui/pages/member_fields.h names them)
};

struct MemberFieldInfo {
  MemberField field;
  std::string_view name;  // the field's name in the game's record
  std::int32_t offset;    // from the record base
};

// In the order of a member page's boxes and of the handlers' visits.
inline constexpr std::array<MemberFieldInfo, 13> kMemberFields = {{
    {MemberField::stamina, "stamina", 0},
    {MemberField::stamina_max, "stamina_max", -160},
    {MemberField::qi, "qi", 4},
    {MemberField::qi_max, "qi_max", -156},
    {MemberField::essence, "essence", -120},
    {MemberField::force, "force", -148},
    {MemberField::inner_power, "inner_power", -144},
    {MemberField::sturdiness, "sturdiness", -140},
    {MemberField::guard, "guard", -136},
    {MemberField::speed, "speed", -132},
    {MemberField::level, "level", -124},
    {MemberField::experience, "experience", -116},
    {MemberField::element, "element", 40},
}};

// A row's place in the table is its field.
constexpr bool rows_in_field_order() {
  for (std::size_t i = 0; i < kMemberFields.size(); ++i) {
    if (static_cast<std::size_t>(kMemberFields[i].field) != i) return false;
  }
  return true;
}
static_assert(rows_in_field_order());

}  // namespace game_layout
