// SPDX-License-Identifier: GPL-3.0-or-later
// The Button unit (按钮): a system push button with the font from its block.
// A click raises event 0.
#pragma once

#include "runtime/host/unit_type.h"

namespace rt::controls {

const UnitType& button_type();

}  // namespace rt::controls
