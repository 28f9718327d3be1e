// SPDX-License-Identifier: GPL-3.0-or-later
// The PicBtn unit (图形按钮): a PicBtnWidget with its four stored pictures.
// A click raises event 0.
#pragma once

#include "runtime/host/unit_type.h"
#include "runtime/unit_type_codes.h"

namespace rt::controls {

inline constexpr std::uint32_t kPicBtnCode = unit_type_code::kPicBtn;

namespace pic_btn_property {
inline constexpr int kKind = 8;
inline constexpr int kToggled = 9;
inline constexpr int kTransparentColour = 10;
inline constexpr int kFirstPicture = 11;  // 11 normal, 12 pointer over, 13 pressed, 14 disabled
}  // namespace pic_btn_property

const UnitType& pic_btn_type();

}  // namespace rt::controls
