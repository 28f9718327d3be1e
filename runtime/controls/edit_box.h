// SPDX-License-Identifier: GPL-3.0-or-later
// The EditBox unit (编辑框): an EditBoxWidget created from its stored block.
#pragma once

#include "runtime/host/unit_type.h"

namespace rt::controls {

const UnitType& edit_box_type();

}  // namespace rt::controls
