// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/trans_label_widget.h"

#include <algorithm>

#include <QPainter>

#include "runtime/controls/look.h"

namespace rt::controls {

TransLabelWidget::TransLabelWidget(QWidget* parent) : QWidget(parent) {
  // No background of its own: Qt composes the container's background under
  // the label on every repaint of it.
  setAutoFillBackground(false);
  // With this off, Qt does not assume the label covers every pixel, so the area beneath it is
  // painted first.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setFont(default_gui_font());
}

void TransLabelWidget::refresh() { update(); }

void TransLabelWidget::set_caption(const QString& caption) {
  caption_ = caption;
  refresh();
}

void TransLabelWidget::set_effect(std::int32_t effect) {
  // Out-of-range values are clamped, so 7 becomes 3 and -1 becomes 0. The getter then returns the
  // clamped value.
  effect_ = std::clamp(effect, 0, 3);
  refresh();
}

void TransLabelWidget::set_text_colour(std::uint32_t windows_colour) {
  text_colour_ = windows_colour;
  refresh();
}

void TransLabelWidget::set_horizontal_alignment(std::int32_t alignment) {
  horizontal_ = std::clamp(alignment, 0, 2);
  refresh();
}

void TransLabelWidget::set_vertical_alignment(std::int32_t alignment) {
  vertical_ = std::clamp(alignment, 0, 2);
  refresh();
}

void TransLabelWidget::set_wraps(bool wraps) {
  wraps_ = wraps;
  refresh();
}

void TransLabelWidget::set_caption_font(const QFont& font) {
  setFont(font);
  refresh();
}

void TransLabelWidget::paintEvent(QPaintEvent*) {
  // An empty caption paints nothing, which leaves only the container's background.
  if (caption_.isEmpty()) return;
  QPainter painter(this);
  painter.setFont(font());

  // TextDontClip lets shadow copies shifted by up to two pixels draw past the label's rectangle.
  int flags = Qt::TextDontClip;
  flags |= horizontal_ == 1 ? Qt::AlignHCenter : horizontal_ == 2 ? Qt::AlignRight : Qt::AlignLeft;
  // A wrapped caption ignores the vertical setting and always starts at the top.
  if (wraps_) {
    // A wrapped caption starts at the top, broken at word boundaries.
    flags |= Qt::TextWordWrap | Qt::AlignTop;
  } else {
    flags |= Qt::TextSingleLine;
    flags |= vertical_ == 1 ? Qt::AlignVCenter : vertical_ == 2 ? Qt::AlignBottom : Qt::AlignTop;
  }

  QRect area = rect();
  // Effect 1 draws a white copy one pixel down-right under the caption. Effect 2 draws the white
  // copy in place and moves the caption one pixel down-right. Effect 3 draws a black copy two
  // pixels down-right.
  switch (effect_) {
    case 1:
      painter.setPen(Qt::white);
      painter.drawText(area.translated(1, 1), flags, caption_);
      break;
    case 2:
      painter.setPen(Qt::white);
      painter.drawText(area, flags, caption_);
      area.translate(1, 1);
      break;
    case 3:
      painter.setPen(Qt::black);
      painter.drawText(area.translated(2, 2), flags, caption_);
      break;
    default:
      break;
  }
  // When colour_from_windows gives no colour, the palette's window text colour is used instead.
  painter.setPen(colour_from_windows(text_colour_).value_or(palette().color(QPalette::WindowText)));
  painter.drawText(area, flags, caption_);
}

}  // namespace rt::controls
