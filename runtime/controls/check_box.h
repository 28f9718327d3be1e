// SPDX-License-Identifier: GPL-3.0-or-later
// The CheckBox unit (选择框): a tick box with a coloured caption. A click
// raises event 0 after the box has changed its state, so the handler reads
// the new state.
#pragma once

#include "runtime/host/unit_type.h"
#include "runtime/unit_type_codes.h"

namespace rt::controls {

inline constexpr std::uint32_t kCheckBoxCode = unit_type_code::kCheckBox;

namespace check_box_property {
inline constexpr int kCaption = 11;
inline constexpr int kFont = 14;
inline constexpr int kCaptionColour = 15;
inline constexpr int kBackgroundColour = 16;
inline constexpr int kTicked = 18;
}  // namespace check_box_property

const UnitType& check_box_type();

}  // namespace rt::controls
