// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/group_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "runtime/controls/control_unit.h"
#include "runtime/controls/look.h"
#include "runtime/format/blocks/simple_blocks.h"
#include "runtime/host/window.h"
#include "runtime/host/window_unit.h"

namespace rt::controls {

GroupBoxWidget::GroupBoxWidget(QWidget* parent) : QWidget(parent) { setFont(default_gui_font()); }

void GroupBoxWidget::set_caption(const QString& caption) {
  caption_ = caption;
  update();
}

void GroupBoxWidget::set_look(std::int32_t look) {
  shows_caption_ = look != 0;
  update();
}

void GroupBoxWidget::set_caption_colour(std::uint32_t colour) {
  caption_colour_ = colour;
  update();
}

void GroupBoxWidget::set_background_colour(std::uint32_t colour) {
  background_colour_ = colour;
  update();
}

void GroupBoxWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (auto background = colour_from_windows(background_colour_)) painter.fillRect(rect(), *background);
  painter.setFont(font());
  const QFontMetrics metrics(font());
  const QString caption = shows_caption_ ? caption_ : QString();
  const int frame_top = caption.isEmpty() ? 0 : metrics.height() / 2;
  const QRect frame = rect().adjusted(0, frame_top, -2, -2);

  // An etched frame: a dark line with a light line beside it.
  const QColor dark = palette().color(QPalette::Dark);
  const QColor light = palette().color(QPalette::Light);
  QRect caption_area;
  if (!caption.isEmpty()) caption_area = QRect(8, 0, metrics.horizontalAdvance(caption) + 4, metrics.height());
  painter.save();
  if (!caption_area.isNull()) painter.setClipRegion(QRegion(rect()).subtracted(caption_area));
  painter.setPen(dark);
  painter.drawRect(frame);
  painter.setPen(light);
  painter.drawRect(frame.translated(1, 1));
  painter.restore();

  if (!caption_area.isNull()) {
    painter.setPen(colour_from_windows(caption_colour_).value_or(palette().color(QPalette::WindowText)));
    painter.drawText(caption_area, Qt::AlignCenter | Qt::TextSingleLine, caption);
  }
}

void GroupBoxWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && on_drag) {
    on_drag(event->globalPosition().toPoint());
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

namespace {

namespace p = group_box_property;
using format::GroupBoxBlock;

class GroupBoxUnit final : public ControlUnit {
 public:
  GroupBoxUnit(const UnitCreation& c, const GroupBoxBlock& b, GroupBoxWidget* box)
      : ControlUnit(c, group_box_type(), box), box_(box) {
    keep_setting(p::kLook, Value::integer(b.look));
    box->set_look(b.look);
    keep_setting(p::kFont, bytes_value(font_bytes(b.font)));
    box->setFont(font_from(b.font));
    box->set_caption_colour(b.caption_colour);
    box->set_background_colour(b.background_colour);
    box->set_caption(QString::fromStdString(b.caption));
    // A press drags the window when the window allows dragging anywhere.
    box->on_drag = while_alive([this](QPoint at) {
      if (auto* owner = dynamic_cast<WindowUnit*>(&window().window_unit())) owner->begin_drag(at);
    });
  }

  QWidget* container_for(std::uint32_t) const override { return box_.data(); }

 protected:
  Value get_own_property(int index) const override {
    if (!box_) return ControlUnit::get_own_property(index);
    switch (index) {
      case p::kCaption:
        return Value::text(box_->caption().toStdString());
      case p::kCaptionColour:
        return Value::integer(static_cast<std::int32_t>(box_->caption_colour()));
      case p::kBackgroundColour:
        return Value::integer(static_cast<std::int32_t>(box_->background_colour()));
      default:
        return ControlUnit::get_own_property(index);
    }
  }

  void set_own_property(int index, const Value& value) override {
    if (!box_) return;
    switch (index) {
      case p::kCaption:
        box_->set_caption(QString::fromStdString(value.as_text()));
        return;
      case p::kCaptionColour:
        box_->set_caption_colour(static_cast<std::uint32_t>(value.as_int()));
        return;
      case p::kBackgroundColour:
        box_->set_background_colour(static_cast<std::uint32_t>(value.as_int()));
        return;
      case p::kLook:
        box_->set_look(value.as_int());
        ControlUnit::set_own_property(index, value);
        return;
      case p::kFont:
        box_->setFont(font_from(font_from_bytes(value.as_byte_set().bytes())));
        ControlUnit::set_own_property(index, value);
        return;
      default:
        ControlUnit::set_own_property(index, value);
    }
  }

 private:
  QPointer<GroupBoxWidget> box_;
};

std::unique_ptr<Unit> create(const UnitCreation& c) {
  auto block = accepted(format::parse_group_box_block(c.type_block()));
  if (!block) return nullptr;
  auto* box = new GroupBoxWidget(c.container);
  place_control(*box, c.record, Qt::NoFocus);
  return std::make_unique<GroupBoxUnit>(c, *block, box);
}

}  // namespace

const UnitType& group_box_type() {
  static const UnitType type =
      make_unit_type(kGroupBoxCode, "分组框", "GroupBox", kTypeRaisesEvents, std::vector<PropertyInfo>{
        {"Caption", type_code::kText},  {"Look", type_code::kInt},
        {"TextColor", type_code::kInt}, {"BackColor", type_code::kInt},
        {"Font", type_code::kByteSet},
    }, create);
  return type;
}

}  // namespace rt::controls
