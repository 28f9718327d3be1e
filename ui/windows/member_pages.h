// SPDX-License-Identifier: GPL-3.0-or-later
// The ten member pages of the member selector, all alike but for names, ids,
// handlers and the width of the status label.
#pragma once

#include <vector>

#include "ui/windows/description.h"

namespace ui::windows {

// Appends the 33 controls of member page `page` (1 to 10), in creation order.
void add_member_page(std::vector<ControlDescription>& controls, int page);

// The member selector's page captions: character names of the game.
std::vector<PageEntry> member_page_tabs();

}  // namespace ui::windows
