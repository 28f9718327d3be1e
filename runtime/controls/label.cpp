// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/label.h"

#include <array>

#include <QMouseEvent>
#include <QPainter>

#include "runtime/controls/control_unit.h"
#include "runtime/controls/look.h"
#include "runtime/format/blocks/label_block.h"
#include "runtime/host/window.h"
#include "runtime/host/window_unit.h"

namespace rt::controls {

LabelWidget::LabelWidget(QWidget* parent) : QWidget(parent) { setFont(default_gui_font()); }

// Setting what a label already shows repaints nothing: the status line sets
// its caption and colour ten times a second, mostly to the same values.
void LabelWidget::set_caption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  update();
}

void LabelWidget::set_caption_colour(std::uint32_t colour) {
  if (colour == caption_colour_) return;
  caption_colour_ = colour;
  update();
}

void LabelWidget::set_background_colour(std::uint32_t colour) {
  if (colour == background_colour_) return;
  background_colour_ = colour;
  update();
}

void LabelWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (auto background = colour_from_windows(background_colour_)) painter.fillRect(rect(), *background);
  painter.setFont(font());
  painter.setPen(colour_from_windows(caption_colour_).value_or(palette().color(QPalette::WindowText)));
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
}

void LabelWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && on_drag) {
    on_drag(event->globalPosition().toPoint());
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

namespace {

namespace p = label_property;
using format::LabelBlock;

// The sixteen stored values in order; 6 is the caption colour, 7 the background.
std::array<std::uint32_t, 16> stored_values(const LabelBlock& b) {
  auto u = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
  return {u(b.settings_a[0]), u(b.settings_a[1]), u(b.settings_a[2]), b.colours_a[0], b.colours_a[1],
          b.colours_a[2], b.caption_colour, b.background_colour, u(b.settings_b[0]), u(b.settings_b[1]),
          b.colours_b[0], b.colours_b[1], b.colours_b[2], u(b.settings_c[0]), u(b.settings_c[1]),
          u(b.settings_c[2])};
}

// Property number of each of the sixteen stored values.
constexpr std::array<int, 16> kValueProperty{9, 10, 11, 12, 13, 14, 16, 17, 19, 20, 21, 22, 23, 24, 25, 26};


class LabelUnit final : public ControlUnit {
 public:
  LabelUnit(const UnitCreation& c, const LabelBlock& b, LabelWidget* label)
      : ControlUnit(c, label_type(), label), label_(label) {
    const auto values = stored_values(b);
    for (std::size_t i = 0; i < values.size(); ++i) {
      keep_setting(kValueProperty[i], Value::integer(static_cast<std::int32_t>(values[i])));
    }
    keep_setting(p::kFont, bytes_value(font_bytes(b.font)));
    keep_setting(18, bytes_value(b.picture));
    keep_setting(27, Value::text(b.text_1));
    keep_setting(28, Value::text(b.text_2));
    label->setFont(font_from(b.font));
    label->set_caption_colour(b.caption_colour);
    label->set_background_colour(b.background_colour);
    label->set_caption(QString::fromStdString(b.caption));
    // A press drags the window when the window allows dragging anywhere.
    label->on_drag = while_alive([this](QPoint at) {
      if (auto* owner = dynamic_cast<WindowUnit*>(&window().window_unit())) owner->begin_drag(at);
    });
  }

  std::optional<std::int64_t> private_message(std::uint32_t message, std::int64_t a, std::int64_t b) override {
    if (message != kFeedbackMessage) return Unit::private_message(message, a, b);
    const auto result = raise_event(0, {static_cast<std::int32_t>(a), static_cast<std::int32_t>(b)});
    return result.value_or(0);
  }

 protected:
  Value get_own_property(int index) const override {
    if (!label_) return ControlUnit::get_own_property(index);
    switch (index) {
      case p::kCaption:
        return Value::text(label_->caption().toStdString());
      case p::kCaptionColour:
        return Value::integer(static_cast<std::int32_t>(label_->caption_colour()));
      case p::kBackgroundColour:
        return Value::integer(static_cast<std::int32_t>(label_->background_colour()));
      default:
        return ControlUnit::get_own_property(index);
    }
  }

  void set_own_property(int index, const Value& value) override {
    if (!label_) return;
    switch (index) {
      case p::kCaption:
        label_->set_caption(QString::fromStdString(value.as_text()));
        return;
      case p::kCaptionColour:
        label_->set_caption_colour(static_cast<std::uint32_t>(value.as_int()));
        return;
      case p::kBackgroundColour:
        label_->set_background_colour(static_cast<std::uint32_t>(value.as_int()));
        return;
      case p::kFont:
        label_->setFont(font_from(font_from_bytes(value.as_byte_set().bytes())));
        ControlUnit::set_own_property(index, value);
        return;
      default:
        ControlUnit::set_own_property(index, value);
    }
  }

 private:
  QPointer<LabelWidget> label_;
};

std::unique_ptr<Unit> create(const UnitCreation& c) {
  auto block = accepted(format::parse_label_block(c.type_block(), c.type_block_keep()));
  if (!block) return nullptr;
  auto* label = new LabelWidget(c.container);
  place_control(*label, c.record, Qt::NoFocus);
  return std::make_unique<LabelUnit>(c, *block, label);
}

}  // namespace

const UnitType& label_type() {
  static const UnitType type =
      make_unit_type(kLabelCode, "标签", "Label", kTypeRaisesEvents, std::vector<PropertyInfo>{
        {"Caption", type_code::kText},       {"Effect", type_code::kInt},
        {"Border", type_code::kInt},         {"Alignment", type_code::kInt},
        {"LightEdgeColor", type_code::kInt}, {"HighlightColor", type_code::kInt},
        {"DarkEdgeColor", type_code::kInt},  {"Font", type_code::kByteSet},
        {"TextColor", type_code::kInt},      {"BackColor", type_code::kInt},
        {"Picture", type_code::kByteSet},    {"PictureMode", type_code::kInt},
        {"VerticalAlignment", type_code::kInt}, {"GradientStartColor", type_code::kInt},
        {"GradientMiddleColor", type_code::kInt}, {"GradientEndColor", type_code::kInt},
        {"WordWrap", type_code::kInt},       {"Transparent", type_code::kInt},
        {"Gradient", type_code::kInt},       {"DataSource", type_code::kText},
        {"DataColumn", type_code::kText},
    }, create);
  return type;
}

}  // namespace rt::controls
