// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/trans_label.h"

#include "runtime/unit_types.h"
#include "runtime/controls/caption_look.h"
#include "runtime/controls/control_type.h"
#include "runtime/controls/control_unit.h"
#include "runtime/controls/look.h"
#include "runtime/controls/trans_label_widget.h"
#include "runtime/format/blocks/simple_blocks.h"

namespace rt::controls {

namespace p = property::trans_label;
using format::TransLabelBlock;

namespace {

// Keeps the font itself, because the widget holds only a QFont. The font property therefore reads
// back the stored LogFont exactly as it was set.
class TransLabelUnit final : public ControlUnit {
 public:
  TransLabelUnit(const UnitCreation& c, const TransLabelBlock& b, TransLabelWidget* label)
      : ControlUnit(c, trans_label_type(), label), label_(label) {
    // Goes through hold_font so the stored copy and the widget's font agree from the start.
    hold_font(b.font);
    label->set_effect(b.effect);
    label->set_text_colour(b.caption_colour);
    label->set_horizontal_alignment(b.horizontal_alignment);
    label->set_vertical_alignment(b.vertical_alignment);
    label->set_wraps(b.word_wrap);
    label->set_caption(QString::fromStdString(b.caption));
  }

  const std::optional<format::LogFont>& held_font() const { return font_; }
  void hold_font(std::optional<format::LogFont> font) {
    font_ = std::move(font);
    label_->set_caption_font(font_from(font_));
  }

 private:
  QPointer<TransLabelWidget> label_;
  std::optional<format::LogFont> font_;
};

}  // namespace

// Number and colour rows pass writes to the widget setters, which clamp out-of-range values.
// WordWrap reads as a logical but counts as on only when the written integer is 1, so 2 turns
// wrapping off.
const UnitType& trans_label_type() {
  using namespace type_code;
  using W = TransLabelWidget;
  static const UnitType type = control_type<TransLabelUnit, TransLabelWidget, format::TransLabelBlock>(
      Qt::NoFocus,
      {
          caption_row<W>(p::kCaption),
          number_row(p::kEffect, "Effect", &W::effect, &W::set_effect),
          held_font_row<TransLabelUnit>(p::kFont, "Font"),
          colour_row(p::kTextColour, "TextColor", &W::text_colour, &W::set_text_colour),
          number_row(p::kHorizontalAlignment, "Alignment", &W::horizontal_alignment, &W::set_horizontal_alignment),
          RowsOf<W>::live(
              p::kWraps, "WordWrap", kLogical, [](const W& label) { return Value::logical(label.wraps()); },
              [](W& label, const Value& v) { label.set_wraps(v.as_int() == 1); }),
          number_row(p::kVerticalAlignment, "VerticalAlignment", &W::vertical_alignment, &W::set_vertical_alignment),
      });
  return type;
}

}  // namespace rt::controls
