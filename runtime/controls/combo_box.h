// SPDX-License-Identifier: GPL-3.0-or-later
// The ComboBox unit (组合框): a list of items, shown as a drop-down list that
// cannot be typed into (in the stored "drop-down list" style). Its selected
// index (see runtime/unit_types.h): an index outside the items leaves
// no selection, and no selection reads as -1.
#pragma once

#include "runtime/host/unit_type.h"

namespace rt::controls {

const UnitType& combo_box_type();

}  // namespace rt::controls
