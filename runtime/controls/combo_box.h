// SPDX-License-Identifier: GPL-3.0-or-later
// The ComboBox unit (组合框): a list of items, shown as a drop-down list that
// cannot be typed into (in the stored "drop-down list" style). Its selected
// index is property 19: an index outside the items leaves no selection, and
// no selection reads as -1.
#pragma once

#include "runtime/host/unit_type.h"
#include "runtime/unit_type_codes.h"

namespace rt::controls {

inline constexpr std::uint32_t kComboBoxCode = unit_type_code::kComboBox;

namespace combo_box_property {
inline constexpr int kContent = 8;
inline constexpr int kStyle = 9;
inline constexpr int kTextColour = 15;
inline constexpr int kBackgroundColour = 16;
inline constexpr int kFont = 17;
inline constexpr int kSelectedIndex = 19;
inline constexpr int kItems = 20;  // the items as one text, one per line
inline constexpr int kItemCount = 21;
}  // namespace combo_box_property

const UnitType& combo_box_type();

}  // namespace rt::controls
