// SPDX-License-Identifier: GPL-3.0-or-later
// The start window: the launcher the program shows first.
#include <string>
#include <string_view>
#include <utility>

#include "ui/handlers/handler_names.h"
#include "ui/ids/ids.h"
#include "ui/windows/styles.h"
#include "ui/windows/windows.h"

namespace ui::windows {

namespace {

// The start window's unit is 637 by 467 at 50, 50 and carries the trainer icon and the window's
// title.
ControlDescription window_unit(const WindowAssets& assets) {
  // Tiled: the 638-pixel picture covers the 637-pixel window and loses its last column.
  WindowBlock block = frameless_window(rt::format::PictureMode::kTiled);
  block.background_picture = assets.start_picture;
  block.icon = assets.trainer_icon;
  block.title = "Veldaran3全功能修改器";
  return {.id = ids::kStartWindowUnit, .place = {50, 50, 637, 467}, .block = std::move(block)};
}

ControlDescription close_button() {
  LogFont tahoma;
  // A negative LOGFONT height asks for that character height in pixels, and weight 700 is bold.
  tahoma.height = -16;
  tahoma.weight = 700;
  tahoma.face_name = "Tahoma";
  ButtonBlock block;
  block.font = tahoma;
  block.caption = "X";
  // At 611 and 26 wide, the X button ends at 637, flush with the window's right edge.
  return {.id = ids::kStartCloseButton,
          .name = "按钮1",
          .place = {611, 0, 26, 26},
          .pointer = kHandPointer,
          .events = {{kMainEvent, std::string(handlers::kCloseStartWindow)}},
          .block = std::move(block)};
}

// index picks both the asset row in WindowAssets.launcher_buttons and the button's row on the
// window. With rows starting at 297, index 3 sits at 378 and ends at 406.
ControlDescription launcher_button(const WindowAssets& assets, int index, std::uint32_t id,
                                   std::string_view handler) {
  PicBtnBlock block;
  for (int look = 0; look < 3; ++look) block.images[look] = assets.launcher_buttons[index][look];
  // The rows are 27 pixels apart and 28 high, so each button overlaps the next by one.
  return {.id = id,
          .name = "图形按钮" + std::to_string(index + 1),
          .place = {443, 297 + 27 * index, 119, 28},
          .pointer = kHandPointer,
          .events = {{kMainEvent, std::string(handler)}},
          .block = std::move(block)};
}

}  // namespace

// Records go in this order: window unit first, then the close button, the four launcher buttons in
// asset order, and the credit label. The launcher calls must pass indices 0 to 3, since
// launcher_buttons has four rows.
WindowDescription start_window(const WindowAssets& assets) {
  WindowDescription window{.window_id = ids::kStartWindow,
                           .reserved = 0,
                           .class_value = ids::kStartWindowClass};
  auto& controls = window.controls;
  controls.push_back(window_unit(assets));
  controls.push_back(close_button());
  controls.push_back(launcher_button(assets, 0, ids::kStartEnterButton, handlers::kOpenMainWindow));
  controls.push_back(launcher_button(assets, 1, ids::kStartAboutButton, handlers::kOpenAboutWindow));
  controls.push_back(launcher_button(assets, 2, ids::kStartAuthorPageButton, handlers::kPromptAuthorPage));
  controls.push_back(launcher_button(assets, 3, ids::kStartForumButton, handlers::kPromptForumPage));
  // The credit label spans 416 to 576 across and 432 to 456 down, inside the 637 by 467 window.
  controls.push_back({.id = ids::kStartCreditLabel,
                      .name = "透明标签1",
                      .place = {416, 432, 160, 24},
                      .block = trans_label("〔Quorvane〕by：Tavisk", kDarkRed, kAlignLeft)});
  return window;
}

}  // namespace ui::windows
