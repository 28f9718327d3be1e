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

// The background is filled only when background_colour() is a plain Windows colour, with its top
// byte clear.
void LabelWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (auto background = colour_from_windows(background_colour())) painter.fillRect(rect(), *background);
  painter.setFont(font());
  painter.setPen(colour_from_windows(caption_colour()).value_or(palette().color(QPalette::WindowText)));
  // The caption is always drawn on one line, left-aligned and vertically centred. The stored
  // Alignment, VerticalAlignment and WordWrap values are kept as properties but are not used in
  // this drawing.
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption());
}

namespace {

class LabelUnit final : public CaptionedUnit {
 public:
  LabelUnit(const UnitCreation& c, const LabelBlock& b, LabelWidget* label)
      : CaptionedUnit(c, label_type(), label, p::kFont, {b.caption, b.font, b.caption_colour, b.background_colour}) {}

  // Only the feedback message is handled here; every other message goes on to the base Unit. The
  // message's two 64-bit values are narrowed to 32-bit integers and become event 0's arguments.
  std::optional<std::int64_t> private_message(std::uint32_t message, std::int64_t a, std::int64_t b) override {
    if (message != kFeedbackMessage) return Unit::private_message(message, a, b);
    const auto result = raise_event(0, {static_cast<std::int32_t>(a), static_cast<std::int32_t>(b)});
    // A handler that returns no value answers the message with 0.
    return result.value_or(0);
  }
};

}  // namespace

// Apart from the captioned rows, each property of the label is kept from its block. Most are taken
// from fixed slots of the block's settings and colour arrays (settings_a holds effect, border and
// alignment; colours_a holds the light edge, highlight and dark edge colours), and none of these
// rows changes the widget.
const UnitType& label_type() {
  using namespace type_code;
  // NoFocus: a label never takes keyboard focus, even when its record sets the tab-stop flag.
  static const UnitType type = control_type<LabelUnit, LabelWidget, LabelBlock>(
      Qt::NoFocus,
      joined(captioned_rows(p::kCaption, p::kFont, p::kCaptionColour, p::kBackgroundColour),
             {
                 kept_from<LabelBlock>(p::kEffect, "Effect", kInt, [](const LabelBlock& b) { return b.settings_a[0]; }),
                 kept_from<LabelBlock>(p::kBorder, "Border", kInt, [](const LabelBlock& b) { return b.settings_a[1]; }),
                 kept_from<LabelBlock>(p::kAlignment, "Alignment", kInt, [](const LabelBlock& b) { return b.settings_a[2]; }),
                 kept_from<LabelBlock>(p::kLightEdgeColour, "LightEdgeColor", kInt, [](const LabelBlock& b) { return b.colours_a[0]; }),
                 kept_from<LabelBlock>(p::kHighlightColour, "HighlightColor", kInt, [](const LabelBlock& b) { return b.colours_a[1]; }),
                 kept_from<LabelBlock>(p::kDarkEdgeColour, "DarkEdgeColor", kInt, [](const LabelBlock& b) { return b.colours_a[2]; }),
                 kept_from(p::kPicture, "Picture", kByteSet, &LabelBlock::picture),
                 kept_from<LabelBlock>(p::kPictureMode, "PictureMode", kInt, [](const LabelBlock& b) { return b.settings_b[0]; }),
                 kept_from<LabelBlock>(p::kVerticalAlignment, "VerticalAlignment", kInt, [](const LabelBlock& b) { return b.settings_b[1]; }),
                 kept_from<LabelBlock>(p::kGradientStartColour, "GradientStartColor", kInt, [](const LabelBlock& b) { return b.colours_b[0]; }),
                 kept_from<LabelBlock>(p::kGradientMiddleColour, "GradientMiddleColor", kInt, [](const LabelBlock& b) { return b.colours_b[1]; }),
                 kept_from<LabelBlock>(p::kGradientEndColour, "GradientEndColor", kInt, [](const LabelBlock& b) { return b.colours_b[2]; }),
                 kept_from<LabelBlock>(p::kWordWrap, "WordWrap", kInt, [](const LabelBlock& b) { return b.settings_c[0]; }),
                 kept_from<LabelBlock>(p::kTransparent, "Transparent", kInt, [](const LabelBlock& b) { return b.settings_c[1]; }),
                 kept_from<LabelBlock>(p::kGradient, "Gradient", kInt, [](const LabelBlock& b) { return b.settings_c[2]; }),
                 kept_from(p::kDataSource, "DataSource", kText, &LabelBlock::text_1),
                 kept_from(p::kDataColumn, "DataColumn", kText, &LabelBlock::text_2),
             }));
  return type;
}

}  // namespace rt::controls
