// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures, icon and clips that the window templates store whole. The build
// tool fills this from the embedded assets; tests may fill it with small fakes.
#pragma once

#include <array>

#include "ui/windows/description.h"

namespace ui::windows {

struct WindowAssets {
  Bytes start_picture;
  Bytes main_picture;
  Bytes instructions_picture;
  Bytes about_picture;
  Bytes trainer_icon;
  // The four launcher buttons of the start window (enter, about, author's page,
  // forum), each with its normal, pointer-over and pressed image.
  std::array<std::array<Bytes, 3>, 4> launcher_buttons;
  std::array<Bytes, 3> close_button;  // the instructions window's close button
  Bytes window_open_clip;             // click sound of "使用说明"
  Bytes restore_clip;                 // click sound of "最小化"
};

}  // namespace ui::windows
