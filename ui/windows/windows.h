// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's four windows, described once.
#pragma once

#include <vector>

#include "ui/windows/description.h"
#include "ui/windows/window_assets.h"

namespace ui::windows {

WindowDescription start_window(const WindowAssets& assets);
WindowDescription main_window(const WindowAssets& assets);
WindowDescription instructions_window(const WindowAssets& assets);
WindowDescription about_window(const WindowAssets& assets);

// All four, in the order the segment stores them: start, main, instructions, about.
std::vector<WindowDescription> all_windows(const WindowAssets& assets);

}  // namespace ui::windows
