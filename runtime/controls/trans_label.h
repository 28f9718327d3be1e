// SPDX-License-Identifier: GPL-3.0-or-later
// The TransLabel unit (透明标签): a TransLabelWidget created from its block.
#pragma once

#include "runtime/host/unit_type.h"
#include "runtime/unit_type_codes.h"

namespace rt::controls {

inline constexpr std::uint32_t kTransLabelCode = unit_type_code::kTransLabel;

namespace trans_label_property {
inline constexpr int kCaption = 8;
inline constexpr int kEffect = 9;
inline constexpr int kFont = 10;
inline constexpr int kTextColour = 11;
inline constexpr int kHorizontalAlignment = 12;
inline constexpr int kWraps = 13;
inline constexpr int kVerticalAlignment = 14;
}  // namespace trans_label_property

const UnitType& trans_label_type();

}  // namespace rt::controls
