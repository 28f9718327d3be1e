// SPDX-License-Identifier: GPL-3.0-or-later
// Looks shared by many controls of the trainer's windows.
#pragma once

#include <string>

#include "ui/pages/page_colours.h"
#include "ui/windows/description.h"

namespace ui::windows {

// The brown-orange of the captions and edit-box texts on the main window.
inline constexpr std::uint32_t kCaptionBrown = rgb(192, 96, 0);
inline constexpr std::uint32_t kDarkRed = rgb(128, 0, 0);
using pages::kBlue;
using pages::kRed;

// "宋体", 12 pixels high, normal weight, GB2312 character set: the tab font of
// both page controls.
LogFont song_font();

// The settings all four windows share: no frame, centred at creation, movable
// and draggable by the background, shown in the taskbar, Esc not closing it.
WindowBlock frameless_window(rt::format::PictureMode picture_mode);

// The main window's SuperBtn look: pale face, dark red caption turning red under
// the pointer.
SuperBtnBlock main_super_button(std::string caption);

// A SuperBtn whose face has one colour in every state and whose caption turns
// `hover` under the pointer.
SuperBtnBlock super_button(std::string caption, std::uint32_t face, std::uint32_t caption_colour,
                           std::uint32_t hover);

TransLabelBlock trans_label(std::string caption, std::uint32_t colour, std::int32_t horizontal);

inline constexpr std::int32_t kAlignLeft = 0;
inline constexpr std::int32_t kAlignCentre = 1;
inline constexpr std::int32_t kAlignRight = 2;

}  // namespace ui::windows
