// SPDX-License-Identifier: GPL-3.0-or-later
// The TransLabel unit (透明标签): a TransLabelWidget created from its block.
#pragma once

#include "runtime/host/unit_type.h"

namespace rt::controls {

const UnitType& trans_label_type();

}  // namespace rt::controls
