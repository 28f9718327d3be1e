// SPDX-License-Identifier: GPL-3.0-or-later
// The picture button: drawn from up to four pictures (normal, pointer over,
// pressed, disabled). It keeps a state 0 normal, 1 pointer over, 2 pressed,
// and clicks when the left button is released over it after being pressed on
// it; a press dragged off the button and released outside clicks nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include <QImage>
#include <QWidget>

namespace rt::controls {

class PicBtnWidget : public QWidget {
 public:
  enum Picture { kNormalPicture = 0, kHoverPicture = 1, kPressedPicture = 2, kDisabledPicture = 3 };
  enum State { kNormal = 0, kHover = 1, kPressed = 2 };

  explicit PicBtnWidget(QWidget* parent = nullptr);

  void set_picture(Picture which, QImage image);
  const QImage& picture(Picture which) const { return pictures_[which]; }

  State state() const { return state_; }
  // The picture drawn now: the one the state (or the disabled look) chooses,
  // or the first when that one is missing.
  Picture drawn_picture() const;

  std::function<void()> on_click;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void set_state(State state);

  std::array<QImage, 4> pictures_;
  State state_ = kNormal;
  bool pressed_on_it_ = false;
};

// A stored picture (a BMP file, or another kind Qt reads); empty bytes or
// bytes that are no picture give a null image.
QImage picture_from_bytes(std::span<const std::uint8_t> bytes);

}  // namespace rt::controls
