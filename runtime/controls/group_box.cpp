// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/group_box.h"

#include <QPainter>

#include "runtime/unit_types.h"
#include "runtime/controls/control_type.h"
#include "runtime/controls/look.h"
#include "runtime/format/blocks/simple_blocks.h"

namespace rt::controls {

namespace p = property::group_box;
using format::GroupBoxBlock;

// Any non-zero look shows the caption, not just 1. update() schedules a repaint, so the change
// shows without waiting for another paint.
void GroupBoxWidget::set_look(std::int32_t look) {
  shows_caption_ = look != 0;
  update();
}

void GroupBoxWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (auto background = colour_from_windows(background_colour())) painter.fillRect(rect(), *background);
  painter.setFont(font());
  const QFontMetrics metrics(font());
  const QString caption = shows_caption_ ? this->caption() : QString();
  // With a caption, the frame's top edge drops by half the font height, so the line runs through
  // the middle of the caption text. Without one, the frame starts at the top edge.
  const int frame_top = caption.isEmpty() ? 0 : metrics.height() / 2;
  // Right and bottom shrink by 2, so the light line, drawn one pixel lower and further right,
  // stays inside the widget.
  const QRect frame = rect().adjusted(0, frame_top, -2, -2);

  // An etched frame: a dark line with a light line beside it.
  const QColor dark = palette().color(QPalette::Dark);
  const QColor light = palette().color(QPalette::Light);
  QRect caption_area;
  // The gap starts 8 pixels in and is 4 pixels wider than the text. Text 40 pixels wide gives
  // QRect(8, 0, 44, h), spanning x 8 to 51.
  if (!caption.isEmpty()) caption_area = QRect(8, 0, metrics.horizontalAdvance(caption) + 4, metrics.height());
  painter.save();
  // Clipping out the caption area leaves a gap in both frame lines. restore() drops the clip
  // before the caption is drawn into that gap.
  if (!caption_area.isNull()) painter.setClipRegion(QRegion(rect()).subtracted(caption_area));
  painter.setPen(dark);
  painter.drawRect(frame);
  painter.setPen(light);
  painter.drawRect(frame.translated(1, 1));
  painter.restore();

  if (!caption_area.isNull()) {
    // A caption colour with a top-byte bit set is no plain Windows colour, so the palette's
    // window-text colour is used.
    painter.setPen(colour_from_windows(caption_colour()).value_or(palette().color(QPalette::WindowText)));
    painter.drawText(caption_area, Qt::AlignCenter | Qt::TextSingleLine, caption);
  }
}

namespace {

class GroupBoxUnit final : public CaptionedUnit {
 public:
  GroupBoxUnit(const UnitCreation& c, const GroupBoxBlock& b, GroupBoxWidget* box)
      : CaptionedUnit(c, group_box_type(), box, p::kFont, {b.caption, b.font, b.caption_colour, b.background_colour}),
        box_(box) {
    set_property(p::kLook, Value::integer(b.look));
  }

  // Every child asked for, whatever its number, is placed inside the group box widget. The guarded
  // pointer returns null once that widget has been destroyed.
  QWidget* container_for(std::uint32_t) const override { return box_.data(); }

 private:
  QPointer<GroupBoxWidget> box_;
};

}  // namespace

const UnitType& group_box_type() {
  // NoFocus stays even for records in the Tab order, because place_control upgrades only policies
  // other than NoFocus.
  static const UnitType type = control_type<GroupBoxUnit, GroupBoxWidget, format::GroupBoxBlock>(
      Qt::NoFocus,
      joined(captioned_rows(p::kCaption, p::kFont, p::kCaptionColour, p::kBackgroundColour),
             {RowsOf<GroupBoxWidget>::applied(p::kLook, "Look", type_code::kInt,
                                              [](GroupBoxWidget& box, const Value& v) { box.set_look(v.as_int()); })}));
  return type;
}

}  // namespace rt::controls
