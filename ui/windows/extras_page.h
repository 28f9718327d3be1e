// SPDX-License-Identifier: GPL-3.0-or-later
// The extras page (page 2 of the page selector): money, the encounter switches
// and the legend of the hot keys.
#pragma once

#include <vector>

#include "ui/windows/description.h"

namespace ui::windows {

// Appends the extras page's 20 controls, each group box before what it holds.
void add_extras_page(std::vector<ControlDescription>& controls);

}  // namespace ui::windows
