// SPDX-License-Identifier: GPL-3.0-or-later
// The GroupBox unit (分组框): a frame, with a caption when it has one, that
// contains other controls (placed relative to its own top-left corner). A
// press on it drags the window.
#pragma once

#include <cstdint>
#include <functional>

#include <QWidget>

#include "runtime/host/unit_type.h"
#include "runtime/unit_type_codes.h"

namespace rt::controls {

inline constexpr std::uint32_t kGroupBoxCode = unit_type_code::kGroupBox;

namespace group_box_property {
inline constexpr int kCaption = 8;
inline constexpr int kLook = 9;
inline constexpr int kCaptionColour = 10;
inline constexpr int kBackgroundColour = 11;
inline constexpr int kFont = 12;
}  // namespace group_box_property

class GroupBoxWidget : public QWidget {
 public:
  explicit GroupBoxWidget(QWidget* parent = nullptr);

  QString caption() const { return caption_; }
  void set_caption(const QString& caption);
  // Look 1 shows the caption in a gap of the frame; look 0 draws the frame only.
  void set_look(std::int32_t look);
  std::uint32_t caption_colour() const { return caption_colour_; }
  void set_caption_colour(std::uint32_t colour);
  std::uint32_t background_colour() const { return background_colour_; }
  void set_background_colour(std::uint32_t colour);

  // Asked to drag the window on a left-button press (at the pointer's global
  // position); without it the press goes on to the container.
  std::function<void(QPoint)> on_drag;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QString caption_;
  bool shows_caption_ = true;
  std::uint32_t caption_colour_ = 0xFF000000;
  std::uint32_t background_colour_ = 0xFF000000;
};

const UnitType& group_box_type();

}  // namespace rt::controls
