// SPDX-License-Identifier: GPL-3.0-or-later
// The GroupBox unit (分组框): a frame, with a caption when it has one, that
// contains other controls (placed relative to its own top-left corner). A
// press on it drags the window.
#pragma once

#include <cstdint>

#include "runtime/controls/caption_look.h"
#include "runtime/host/unit_type.h"

namespace rt::controls {

class GroupBoxWidget : public CaptionedWidget {
 public:
  explicit GroupBoxWidget(QWidget* parent = nullptr) : CaptionedWidget(parent, 0xFF000000) {}

  // Look 1 shows the caption in a gap of the frame; look 0 draws the frame only.
  void set_look(std::int32_t look);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool shows_caption_ = true;
};

const UnitType& group_box_type();

}  // namespace rt::controls
