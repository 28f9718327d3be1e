// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/super_btn_widget.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "runtime/controls/look.h"
#include "runtime/controls/simple_sound.h"

namespace rt::controls {

SuperBtnWidget::SuperBtnWidget(QWidget* parent) : QAbstractButton(parent) {
  setMouseTracking(true);
  setFont(default_gui_font());
  colours_.fill({kSystemDefaultColour, kSystemDefaultColour});
  connect(this, &QAbstractButton::clicked, this, [this] { clicked_by_user(); });
}

void SuperBtnWidget::set_colours(State state, Colours colours) {
  colours_[state] = colours;
  update();
}

void SuperBtnWidget::set_toggled_down(bool down) {
  toggled_down_ = down;
  update();
}

SuperBtnWidget::State SuperBtnWidget::drawn_state() const {
  if (isDown() || toggled_down_) return kPressed;
  if (hover_) return kHover;
  return kNormal;
}

void SuperBtnWidget::enter_hover(Qt::MouseButtons held) {
  // Entering with the left button held (a drag from elsewhere) is no hover.
  if (hover_ || (held & Qt::LeftButton) || !isEnabled()) return;
  hover_ = true;
  update();
  play_simple_sound(enter_clip_);
}

void SuperBtnWidget::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  enter_hover(event->buttons());
}

void SuperBtnWidget::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  if (!hover_) return;
  hover_ = false;
  update();
}

void SuperBtnWidget::mouseMoveEvent(QMouseEvent* event) {
  QAbstractButton::mouseMoveEvent(event);
  if (rect().contains(event->position().toPoint())) enter_hover(event->buttons());
}

void SuperBtnWidget::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  // A button disabled under the pointer loses its hover look; enabled again,
  // it takes it back with the next pointer move (and plays its clip then).
  if (event->type() == QEvent::EnabledChange && !isEnabled() && hover_) {
    hover_ = false;
    update();
  }
}

void SuperBtnWidget::clicked_by_user() {
  play_simple_sound(click_clip_);
  if (toggle_) set_toggled_down(!toggled_down_);
  if (on_click) on_click();
}

void SuperBtnWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const Colours& c = colours_[drawn_state()];
  const QColor face = colour_from_windows(c.face).value_or(palette().color(QPalette::Button));
  painter.fillRect(rect(), face);
  // A thin frame a shade darker than the face; pressed, the frame is drawn
  // darker still so the press shows even with equal colours.
  painter.setPen(face.darker(drawn_state() == kPressed ? 170 : 130));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));

  QColor caption_colour = colour_from_windows(c.caption).value_or(palette().color(QPalette::ButtonText));
  if (!isEnabled()) caption_colour = palette().color(QPalette::Disabled, QPalette::ButtonText);
  painter.setPen(caption_colour);
  painter.setFont(font());
  const QRect area = drawn_state() == kPressed ? rect().translated(1, 1) : rect();
  painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text());
}

}  // namespace rt::controls
