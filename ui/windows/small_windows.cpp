// SPDX-License-Identifier: GPL-3.0-or-later
// The instructions and about windows: a picture each, closed by one button or Esc.
#include <string>
#include <utility>

#include "ui/handlers/handler_names.h"
#include "ui/ids/ids.h"
#include "ui/windows/styles.h"
#include "ui/windows/windows.h"

namespace ui::windows {

namespace {

// A frameless window unit at 50, 50 with a tiled picture and a client area of width by height.
// Unlike the frameless default, Esc closes it. check_window measures the window's other controls
// against this size.
ControlDescription picture_window_unit(std::uint32_t id, std::int32_t width, std::int32_t height,
                                       Bytes picture) {
  WindowBlock block = frameless_window(rt::format::PictureMode::kTiled);
  block.esc_closes = true;
  block.background_picture = std::move(picture);
  return {.id = id, .place = {50, 50, width, height}, .block = std::move(block)};
}

}  // namespace

// The window unit comes first, as check_window requires, then the close button. At 559, 0 and 40
// wide, the button ends at 599, inside the 600-pixel width.
WindowDescription instructions_window(const WindowAssets& assets) {
  WindowDescription window{.window_id = ids::kInstructionsWindow,
                           .reserved = 0x00FD5CF8,
                           .class_value = ids::kInstructionsWindowClass};
  window.controls.push_back(
      picture_window_unit(ids::kInstructionsWindowUnit, 600, 283, assets.instructions_picture));
  PicBtnBlock close;
  // The three images are the normal, pointer-over and pressed looks, in the order of
  // WindowAssets.close_button.
  for (int look = 0; look < 3; ++look) close.images[look] = assets.close_button[look];
  window.controls.push_back({.id = ids::kInstructionsCloseButton,
                             .name = "图形按钮1",
                             .place = {559, 0, 40, 40},
                             .pointer = kHandPointer,
                             .events = {{kMainEvent, std::string(handlers::kCloseInstructionsWindow)}},
                             .block = std::move(close)});
  return window;
}

WindowDescription about_window(const WindowAssets& assets) {
  WindowDescription window{.window_id = ids::kAboutWindow,
                           .reserved = 0x00FD6128,
                           .class_value = ids::kAboutWindowClass};
  window.controls.push_back(
      picture_window_unit(ids::kAboutWindowUnit, 360, 220, assets.about_picture));
  // The OK button is centred: 144 plus half of 72 is 180, half the 360-pixel width. It ends at
  // 208, above the 220-pixel bottom. It is the only control in these two windows given the visible
  // and tab-stop flags explicitly.
  SuperBtnBlock ok = super_button("确定", rgb(255, 243, 232), rgb(255, 80, 128), kRed);
  window.controls.push_back({.id = ids::kAboutOkButton,
                             .name = "超级按钮1",
                             .place = {144, 184, 72, 24},
                             .pointer = kHandPointer,
                             .flags = kVisible | kTabStop,
                             .events = {{kMainEvent, std::string(handlers::kCloseAboutWindow)}},
                             .block = std::move(ok)});
  return window;
}

}  // namespace ui::windows
