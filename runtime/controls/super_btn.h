// SPDX-License-Identifier: GPL-3.0-or-later
// The SuperBtn unit (超级按钮): a SuperBtnWidget created from its block.
// Its click raises event 0 after the click clip has started.
#pragma once

#include "runtime/host/unit_type.h"

namespace rt::controls {

const UnitType& super_btn_type();

}  // namespace rt::controls
