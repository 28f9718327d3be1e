// SPDX-License-Identifier: GPL-3.0-or-later
// What the runtime's windows need from the window system beneath Qt: on X11,
// a hint that follows the window's state, and the news that another client
// destroyed one of them. Without an X11 display (offscreen) nothing is done.
#pragma once

#include <cstdint>
#include <functional>

class QWidget;

namespace rt {

// Before a hidden top-level window is shown: the window manager is asked to
// map it in the state the toolkit holds for it (minimised or not). A window
// minimised once and restored by the window manager would otherwise come back
// minimised each time it is shown again.
void match_initial_state(QWidget& top);

// Calls `lost` (from the event loop) with the native window id each time the
// X server reports a window of this program destroyed. Installed once; each
// call replaces the routine.
void on_native_window_destroyed(std::function<void(std::uintptr_t)> lost);

}  // namespace rt
