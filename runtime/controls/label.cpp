// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/label.h"

#include <QPainter>

#include "runtime/unit_types.h"
#include "runtime/controls/control_type.h"
#include "runtime/controls/control_unit.h"
#include "runtime/controls/look.h"
#include "runtime/format/blocks/label_block.h"

namespace rt::controls {

namespace p = property::label;
using format::LabelBlock;

void LabelWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (auto background = colour_from_windows(background_colour())) painter.fillRect(rect(), *background);
  painter.setFont(font());
  painter.setPen(colour_from_windows(caption_colour()).value_or(palette().color(QPalette::WindowText)));
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption());
}

namespace {

class LabelUnit final : public CaptionedUnit {
 public:
  LabelUnit(const UnitCreation& c, const LabelBlock& b, LabelWidget* label)
      : CaptionedUnit(c, label_type(), label, p::kFont, {b.caption, b.font, b.caption_colour, b.background_colour}) {
    auto number = [](auto v) { return Value::integer(static_cast<std::int32_t>(v)); };
    const std::pair<int, Value> stored[] = {
        {p::kEffect, number(b.settings_a[0])},
        {p::kBorder, number(b.settings_a[1])},
        {p::kAlignment, number(b.settings_a[2])},
        {p::kLightEdgeColour, number(b.colours_a[0])},
        {p::kHighlightColour, number(b.colours_a[1])},
        {p::kDarkEdgeColour, number(b.colours_a[2])},
        {p::kPicture, bytes_value(b.picture)},
        {p::kPictureMode, number(b.settings_b[0])},
        {p::kVerticalAlignment, number(b.settings_b[1])},
        {p::kGradientStartColour, number(b.colours_b[0])},
        {p::kGradientMiddleColour, number(b.colours_b[1])},
        {p::kGradientEndColour, number(b.colours_b[2])},
        {p::kWordWrap, number(b.settings_c[0])},
        {p::kTransparent, number(b.settings_c[1])},
        {p::kGradient, number(b.settings_c[2])},
        {p::kDataSource, Value::text(b.text_1)},
        {p::kDataColumn, Value::text(b.text_2)},
    };
    for (const auto& [property, value] : stored) keep(property, value);
  }

  std::optional<std::int64_t> private_message(std::uint32_t message, std::int64_t a, std::int64_t b) override {
    if (message != kFeedbackMessage) return Unit::private_message(message, a, b);
    const auto result = raise_event(0, {static_cast<std::int32_t>(a), static_cast<std::int32_t>(b)});
    return result.value_or(0);
  }
};

}  // namespace

const UnitType& label_type() {
  using namespace type_code;
  static const UnitType type = control_type<LabelUnit, LabelWidget>(
      kLabelCode, "标签", "Label", Qt::NoFocus, format::parse_label_block,
      joined(captioned_rows(p::kCaption, p::kFont, p::kCaptionColour, p::kBackgroundColour),
             {
                 kept(p::kEffect, "Effect", kInt),
                 kept(p::kBorder, "Border", kInt),
                 kept(p::kAlignment, "Alignment", kInt),
                 kept(p::kLightEdgeColour, "LightEdgeColor", kInt),
                 kept(p::kHighlightColour, "HighlightColor", kInt),
                 kept(p::kDarkEdgeColour, "DarkEdgeColor", kInt),
                 kept(p::kPicture, "Picture", kByteSet),
                 kept(p::kPictureMode, "PictureMode", kInt),
                 kept(p::kVerticalAlignment, "VerticalAlignment", kInt),
                 kept(p::kGradientStartColour, "GradientStartColor", kInt),
                 kept(p::kGradientMiddleColour, "GradientMiddleColor", kInt),
                 kept(p::kGradientEndColour, "GradientEndColor", kInt),
                 kept(p::kWordWrap, "WordWrap", kInt),
                 kept(p::kTransparent, "Transparent", kInt),
                 kept(p::kGradient, "Gradient", kInt),
                 kept(p::kDataSource, "DataSource", kText),
                 kept(p::kDataColumn, "DataColumn", kText),
             }));
  return type;
}

}  // namespace rt::controls
