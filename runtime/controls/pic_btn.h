// SPDX-License-Identifier: GPL-3.0-or-later
// The PicBtn unit (图形按钮): a PicBtnWidget with its four stored pictures.
// A click raises event 0.
#pragma once

#include "runtime/host/unit_type.h"

namespace rt::controls {

const UnitType& pic_btn_type();

}  // namespace rt::controls
