// SPDX-License-Identifier: GPL-3.0-or-later
// The SuperBtn unit (超级按钮): a SuperBtnWidget created from its block.
// Its click raises event 0 after the click clip has started.
#pragma once

#include "runtime/host/unit_type.h"
#include "runtime/unit_type_codes.h"

namespace rt::controls {

inline constexpr std::uint32_t kSuperBtnCode = unit_type_code::kSuperBtn;

namespace super_btn_property {
inline constexpr int kToggle = 9;
inline constexpr int kToggledDown = 10;
inline constexpr int kUseBuiltInSound = 18;
inline constexpr int kTextColour = 20;
inline constexpr int kFaceColour = 21;
inline constexpr int kCaption = 22;
inline constexpr int kHoverTextColour = 23;
inline constexpr int kHoverFaceColour = 24;
inline constexpr int kPressedTextColour = 25;
inline constexpr int kPressedFaceColour = 26;
inline constexpr int kFont = 29;
inline constexpr int kEnterSound = 30;
inline constexpr int kClickSound = 31;
}  // namespace super_btn_property

const UnitType& super_btn_type();

}  // namespace rt::controls
