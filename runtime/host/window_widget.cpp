// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/host/window_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "runtime/qt/native_windows.h"
#include "runtime/host/window_unit.h"

namespace rt {

WindowWidget::WindowWidget(WindowUnit& unit, QWidget* owner, Qt::WindowFlags flags)
    : QWidget(owner, flags), unit_(unit) {
  // The widget paints every pixel itself (the picture, and the colour where
  // the picture does not reach), so Qt need not fill the whole window with the
  // colour first only to paint the picture over it.
  setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void WindowWidget::set_background(QImage picture, int mode, std::uint32_t colour) {
  picture_ = QPixmap::fromImage(std::move(picture));
  picture_mode_ = mode;
  if (colour == 0xFF000000u) {
    setPalette(QPalette());
  } else {
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    setPalette(p);
  }
  update();
}

void WindowWidget::setVisible(bool visible) {
  // However it is shown again, a hidden window comes back in the state the
  // toolkit holds for it, not in one the window manager left in its hints.
  if (visible && isHidden()) match_initial_state(*this);
  QWidget::setVisible(visible);
}

void WindowWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect window = rect();
  if (picture_.isNull()) {
    painter.fillRect(window, palette().window());
    return;
  }
  // Tiled and stretched pictures cover the window; the others cover their own
  // place, and the colour shows around it.
  QRect placed = window;
  switch (picture_mode_) {
    case 1:
    case 3: break;
    case 2:
      placed = QRect(QPoint((width() - picture_.width()) / 2, (height() - picture_.height()) / 2), picture_.size());
      break;
    default: placed = QRect(QPoint(0, 0), picture_.size()); break;
  }
  if (picture_.hasAlphaChannel()) {
    painter.fillRect(window, palette().window());
  } else if (!placed.contains(window)) {
    painter.setClipRegion(QRegion(window).subtracted(placed));
    painter.fillRect(window, palette().window());
    painter.setClipping(false);
  }
  switch (picture_mode_) {
    case 1:
      // Tiled from the top-left corner: a picture that covers the window (the
      // start picture is one column wider) is a single tile, drawn without
      // Qt's tiling loop. Drawn whole at a point, it is a plain copy of the
      // rows the window shows; with a source rectangle Qt would blend it on
      // helper threads of its own.
      if (picture_.width() >= width() && picture_.height() >= height()) {
        painter.drawPixmap(QPoint(0, 0), picture_);
      } else {
        painter.drawTiledPixmap(window, picture_);
      }
      break;
    case 3: painter.drawPixmap(window, picture_); break;
    default: painter.drawPixmap(placed.topLeft(), picture_); break;
  }
}

void WindowWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && unit_.settings().esc_closes) {
    unit_.request_user_close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void WindowWidget::closeEvent(QCloseEvent* event) {
  // The runtime decides: the window's event 1 may keep it open, and closing
  // means destroying the window with everything it owns. The widget itself is
  // hidden and freed by the runtime.
  event->ignore();
  unit_.request_user_close();
}

void WindowWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint at = event->globalPosition().toPoint();
    unit_.begin_drag({at.x(), at.y()});
    return;
  }
  QWidget::mousePressEvent(event);
}

void WindowWidget::begin_drag(const QPoint& global_position) {
  if (QWindow* native = windowHandle(); native != nullptr && native->startSystemMove()) return;
  // No window manager to move us (or it refused): follow the pointer ourselves.
  dragging_ = true;
  drag_offset_ = global_position - pos();
  if (mouseGrabber() != this) grabMouse();
}

void WindowWidget::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) {
    move(event->globalPosition().toPoint() - drag_offset_);
    return;
  }
  QWidget::mouseMoveEvent(event);
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (dragging_ && event->button() == Qt::LeftButton) {
    dragging_ = false;
    if (mouseGrabber() == this) releaseMouse();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace rt
