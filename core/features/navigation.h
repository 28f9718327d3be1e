// SPDX-License-Identifier: GPL-3.0-or-later
// Moving between the four windows, the prompts, the web pages, the tray and
// the end of the program; and the status line that says whether the game runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trainer {

// Message-box style bits and the button result the prompts compare against.
inline constexpr std::uint32_t kYesNoStyle = 4;
inline constexpr std::int32_t kAnswerYes = 5;  // the system's IDYES minus 1

// Shows a message box and returns the pressed button's identifier minus 1
// (OK 0, Cancel 1, Abort 2, Retry 3, Ignore 4, Yes 5, No 6). A time-out above 0
// closes the box by itself after that many milliseconds.
std::int32_t show_prompt(std::string_view text, std::uint32_t style, std::string_view caption = "信息",
                         std::uintptr_t owner = 0, std::uint32_t timeout_ms = 0);

// Starts the system's web browser on the address; false only when the browser
// program cannot be found.
bool open_web_page(std::string_view address);

// The two pages the start window's adverts lead to: the download and the
// community sections of the trainer's own guide, beside the running program.
std::string author_page_address();
std::string forum_page_address();

void prompt_author_page();
void prompt_forum_page();
void open_main_window();
void main_window_created();
void show_game_status();
void open_about_window();
void close_start_window();
void close_about_window();
void open_instructions_window();
void close_instructions_window();
// 最小化: hides the main window to the tray, or minimises it to the taskbar
// when there is no tray to bring it back from.
void hide_main_window();
void tray_icon_event(std::int32_t kind);
// 退出, and the window manager's close request on the main window (Alt+F4,
// a taskbar's "Close"): 是 ends the program, 否 leaves everything as it was.
void confirm_exit();

}  // namespace trainer
