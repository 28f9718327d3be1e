// SPDX-License-Identifier: GPL-3.0-or-later
// The control types of the runtime's libraries, as a program lists them:
// library 1 the basic controls (the window type comes from the host),
// library 2 the TransLabel, library 3 the PageControl, library 4 the SuperBtn.
#pragma once

#include <vector>

#include "runtime/host/unit_type.h"

namespace rt {

// EditBox, GroupBox, Label, Button, CheckBox, ComboBox, Timer, PicBtn.
std::vector<UnitType> library1_types();
std::vector<UnitType> library2_types();  // TransLabel
std::vector<UnitType> library3_types();  // PageControl
std::vector<UnitType> library4_types();  // SuperBtn

}  // namespace rt
