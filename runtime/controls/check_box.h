// SPDX-License-Identifier: GPL-3.0-or-later
// The CheckBox unit (选择框): a tick box with a coloured caption. A click
// raises event 0 after the box has changed its state, so the handler reads
// the new state.
#pragma once

#include "runtime/host/unit_type.h"

namespace rt::controls {

const UnitType& check_box_type();

}  // namespace rt::controls
