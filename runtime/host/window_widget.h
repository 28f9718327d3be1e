// SPDX-License-Identifier: GPL-3.0-or-later
// The native top-level widget of a window unit: no frame, a background colour
// and picture, Esc to close when the window asks for it, and dragging by the
// background.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

namespace rt {

class WindowUnit;

class WindowWidget : public QWidget {
 public:
  WindowWidget(WindowUnit& unit, QWidget* owner, Qt::WindowFlags flags);

  void set_background(QImage picture, int mode, std::uint32_t colour);
  // Moves the window with the pointer until the left button is released:
  // through the window manager when it can, else by following the pointer.
  void begin_drag(const QPoint& global_position);
  bool dragging() const { return dragging_; }
  void setVisible(bool visible) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  WindowUnit& unit_;
  // Made a pixmap once, when it is set: painting then only copies it.
  QPixmap picture_;
  int picture_mode_ = 0;
  bool dragging_ = false;
  QPoint drag_offset_;
};

}  // namespace rt
