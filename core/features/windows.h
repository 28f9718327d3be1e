// SPDX-License-Identifier: GPL-3.0-or-later
// Moving between the four windows, the main window's tray icon and the end of
// the program.
#pragma once

#include <cstdint>

namespace trainer {

void open_main_window();
// The main window is there: its hot keys and its tray icon are set up.
void main_window_created();
// From the start on: a main window that another program destroys ends the
// trainer as 退出 does.
void end_without_main_window();
void open_about_window();
void close_start_window();
void close_about_window();
void open_instructions_window();
void close_instructions_window();
// 最小化: hides the main window to the tray, or minimises it to the taskbar
// when there is no tray to bring it back from.
void hide_main_window();
void tray_icon_event(std::int32_t kind);
// Another start of the trainer on this display asked for this one: its
// window comes back from the tray or the taskbar, in front.
void bring_windows_to_front();
// 退出, and the window manager's close request on the main window (Alt+F4,
// a taskbar's "Close"): 是 ends the program, 否 leaves everything as it was.
void confirm_exit();

}  // namespace trainer
