// SPDX-License-Identifier: GPL-3.0-or-later
// The checks a window description must pass before it is stored. The build
// tool runs them and fails the build on any problem, so a broken window never
// reaches the program.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "ui/windows/description.h"

namespace ui::windows {

// Every problem of one window, one readable line each (empty: none):
// - the first record is not the window unit (a window block), or a later one is;
// - two records share an id;
// - an event names a handler that the handler table does not have;
// - a parent that does not exist before the control, or is neither a GroupBox nor
//   a PageControl, or a page outside the PageControl's pages;
// - a control whose rectangle is not inside its container's area (timers have
//   no area);
// - a name or text that GBK cannot hold.
std::vector<std::string> check_window(const WindowDescription& window);

// check_window for each window, plus windows sharing a window id.
std::vector<std::string> check_windows(std::span<const WindowDescription> windows);

}  // namespace ui::windows
