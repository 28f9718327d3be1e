// SPDX-License-Identifier: GPL-3.0-or-later
// The Label unit (标签): a caption on its own background colour. A press on
// it drags the window. Its event 0 is the feedback event: the private message
// 0x8075 raises it with the message's two values (this is how hot keys reach
// the program) and answers with the handler's result, or 0.
#pragma once

#include <cstdint>
#include <functional>

#include <QWidget>

#include "runtime/host/unit_type.h"
#include "runtime/unit_type_codes.h"

namespace rt::controls {

inline constexpr std::uint32_t kLabelCode = unit_type_code::kLabel;
inline constexpr std::uint32_t kFeedbackMessage = 0x8075;

namespace label_property {
inline constexpr int kCaption = 8;
inline constexpr int kFont = 15;
inline constexpr int kCaptionColour = 16;
inline constexpr int kBackgroundColour = 17;
}  // namespace label_property

class LabelWidget : public QWidget {
 public:
  explicit LabelWidget(QWidget* parent = nullptr);

  QString caption() const { return caption_; }
  void set_caption(const QString& caption);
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
  std::uint32_t caption_colour_ = 0;
  std::uint32_t background_colour_ = 0xFF000000;
};

const UnitType& label_type();

}  // namespace rt::controls
