// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows/styles.h"

#include <utility>

namespace ui::windows {

// Every field is set here, so callers change only what differs, as picture_window_unit does with
// esc_closes. The control box stays on although the maximize and minimize boxes are off.
WindowBlock frameless_window(rt::format::PictureMode picture_mode) {
  WindowBlock block;
  block.version = 6;
  block.border = 0;
  block.picture_mode = picture_mode;
  block.background_colour = kSystemColour;
  block.maximize_box = false;
  block.minimize_box = false;
  block.control_box = true;
  block.start_position = rt::format::StartPosition::kCentred;
  block.movable = true;
  block.enter_moves_focus = false;
  block.esc_closes = false;
  block.show_in_taskbar = true;
  block.drag_anywhere = true;
  block.shape = 0;
  block.always_on_top = false;
  block.class_name.clear();  // the runtime's default class
  return block;
}

LogFont song_font() {
  LogFont font;
  // A height of -12 asks for a 12-pixel character height; weight 400 is the normal weight.
  font.height = -12;
  font.weight = 400;
  font.charset = rt::format::kCharsetGb2312;
  font.face_name = "宋体";
  return font;
}

SuperBtnBlock super_button(std::string caption, std::uint32_t face, std::uint32_t caption_colour,
                           std::uint32_t hover) {
  SuperBtnBlock button;
  button.settings = {1, 0, 0, 0, 0, 1, 0};
  button.colours = {kSystemColour, kSystemColour};
  button.builtin_sound = false;
  // The face colour stays the same in the normal, hover and pressed states; only the caption
  // changes, to `hover`, while the pointer is over the button.
  button.normal = {caption_colour, face};
  button.hover = {hover, face};
  button.pressed = {caption_colour, face};
  button.caption = std::move(caption);
  return button;
}

SuperBtnBlock main_super_button(std::string caption) {
  return super_button(std::move(caption), rgb(241, 241, 224), kDarkRed, kRed);
}

TransLabelBlock trans_label(std::string caption, std::uint32_t colour, std::int32_t horizontal) {
  TransLabelBlock label;
  label.caption_colour = colour;
  label.horizontal_alignment = horizontal;
  // The vertical alignment is fixed for every label; callers choose only the horizontal one, from
  // the kAlign values.
  label.vertical_alignment = 1;
  label.caption = std::move(caption);
  return label;
}

}  // namespace ui::windows
