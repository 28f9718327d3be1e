// SPDX-License-Identifier: GPL-3.0-or-later
// The Button unit (按钮): a system push button with the font from its block.
// A click raises event 0.
#pragma once

#include "runtime/host/unit_type.h"
#include "runtime/unit_type_codes.h"

namespace rt::controls {

inline constexpr std::uint32_t kButtonCode = unit_type_code::kButton;

namespace button_property {
inline constexpr int kCaption = 8;
inline constexpr int kPicture = 9;
inline constexpr int kFont = 13;
}  // namespace button_property

const UnitType& button_type();

}  // namespace rt::controls
