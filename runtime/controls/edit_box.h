// SPDX-License-Identifier: GPL-3.0-or-later
// The EditBox unit (编辑框): an EditBoxWidget created from its stored block.
#pragma once

#include "runtime/host/unit_type.h"
#include "runtime/unit_type_codes.h"

namespace rt::controls {

inline constexpr std::uint32_t kEditBoxCode = unit_type_code::kEditBox;

// Own properties by number.
namespace edit_box_property {
inline constexpr int kContent = 8;
inline constexpr int kBorder = 9;
inline constexpr int kTextColour = 10;
inline constexpr int kBackgroundColour = 11;
inline constexpr int kFont = 12;
inline constexpr int kMaximumLength = 14;
inline constexpr int kAlignment = 17;
inline constexpr int kInputStyle = 18;
}  // namespace edit_box_property

const UnitType& edit_box_type();

}  // namespace rt::controls
