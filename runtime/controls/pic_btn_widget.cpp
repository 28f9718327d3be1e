// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/pic_btn_widget.h"

#include <span>

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "runtime/qt/stored_picture.h"

namespace rt::controls {

QImage picture_from_bytes(std::span<const std::uint8_t> bytes) { return rt::picture_from_bytes(bytes); }

PicBtnWidget::PicBtnWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  // Not marked opaque: the window beneath paints first, so a picture smaller
  // than the button (or none) shows the window around it, and the window's
  // own picture stays one rectangle Qt copies in one go instead of a region
  // with holes it would blend piece by piece on helper threads.
}

void PicBtnWidget::set_picture(Picture which, QImage image) {
  pictures_[which] = std::move(image);
  update();
}

PicBtnWidget::Picture PicBtnWidget::drawn_picture() const {
  Picture wanted = kNormalPicture;
  if (!isEnabled()) {
    wanted = kDisabledPicture;
  } else if (state_ == kHover) {
    wanted = kHoverPicture;
  } else if (state_ == kPressed) {
    wanted = kPressedPicture;
  }
  return pictures_[wanted].isNull() ? kNormalPicture : wanted;
}

void PicBtnWidget::set_state(State state) {
  if (state_ == state) return;
  state_ = state;
  update();
}

void PicBtnWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QImage& image = pictures_[drawn_picture()];
  if (image.isNull()) return;
  painter.drawImage(QPoint(0, 0), image);
}

void PicBtnWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled()) {
    QWidget::mousePressEvent(event);
    return;
  }
  pressed_on_it_ = true;
  set_state(kPressed);
  event->accept();
}

void PicBtnWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!isEnabled()) return;
  const bool inside = rect().contains(event->position().toPoint());
  if (!inside) {
    set_state(kNormal);
  } else if (event->buttons() & Qt::LeftButton) {
    // Back over the button with the button still held from the press on it.
    set_state(pressed_on_it_ ? kPressed : kHover);
  } else {
    set_state(kHover);
  }
}

void PicBtnWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  const bool was_pressed = pressed_on_it_;
  pressed_on_it_ = false;
  const bool inside = rect().contains(event->position().toPoint());
  if (inside && isEnabled() && was_pressed) {
    set_state(kNormal);
    if (on_click) on_click();
  } else {
    set_state(inside && isEnabled() ? kHover : kNormal);
  }
}

void PicBtnWidget::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (!isEnabled()) return;
  set_state((event->buttons() & Qt::LeftButton) && pressed_on_it_ ? kPressed : kHover);
}

void PicBtnWidget::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  set_state(kNormal);
}

void PicBtnWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    if (!isEnabled()) {
      pressed_on_it_ = false;
      state_ = kNormal;
    }
    update();
  }
}

}  // namespace rt::controls
