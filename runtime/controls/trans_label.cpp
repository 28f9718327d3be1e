// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/trans_label.h"

#include "runtime/controls/control_unit.h"
#include "runtime/controls/look.h"
#include "runtime/controls/trans_label_widget.h"
#include "runtime/format/blocks/simple_blocks.h"

namespace rt::controls {

namespace {

namespace p = trans_label_property;
using format::TransLabelBlock;

class TransLabelUnit final : public ControlUnit {
 public:
  TransLabelUnit(const UnitCreation& c, const TransLabelBlock& b, TransLabelWidget* label)
      : ControlUnit(c, trans_label_type(), label), label_(label) {
    set_font(b.font);
    label->set_effect(b.effect);
    label->set_text_colour(b.caption_colour);
    label->set_horizontal_alignment(b.horizontal_alignment);
    label->set_vertical_alignment(b.vertical_alignment);
    label->set_wraps(b.word_wrap);
    label->set_caption(QString::fromStdString(b.caption));
  }

 protected:
  Value get_own_property(int index) const override {
    if (!label_) return ControlUnit::get_own_property(index);
    switch (index) {
      case p::kCaption:
        return Value::text(label_->caption().toStdString());
      case p::kEffect:
        return Value::integer(label_->effect());
      case p::kFont:
        return bytes_value(font_bytes(font_));
      case p::kTextColour:
        return Value::integer(static_cast<std::int32_t>(label_->text_colour()));
      case p::kHorizontalAlignment:
        return Value::integer(label_->horizontal_alignment());
      case p::kWraps:
        return Value::logical(label_->wraps());
      case p::kVerticalAlignment:
        return Value::integer(label_->vertical_alignment());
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
      case p::kEffect:
        label_->set_effect(value.as_int());
        return;
      case p::kFont:
        set_font(font_from_bytes(value.as_byte_set().bytes()));
        return;
      case p::kTextColour:
        label_->set_text_colour(static_cast<std::uint32_t>(value.as_int()));
        return;
      case p::kHorizontalAlignment:
        label_->set_horizontal_alignment(value.as_int());
        return;
      case p::kWraps:
        label_->set_wraps(value.as_int() == 1);
        return;
      case p::kVerticalAlignment:
        label_->set_vertical_alignment(value.as_int());
        return;
      default:
        ControlUnit::set_own_property(index, value);
    }
  }

 private:
  void set_font(std::optional<format::LogFont> font) {
    font_ = std::move(font);
    label_->set_caption_font(font_from(font_));
  }

  QPointer<TransLabelWidget> label_;
  std::optional<format::LogFont> font_;
};

std::unique_ptr<Unit> create(const UnitCreation& c) {
  auto block = accepted(format::parse_trans_label_block(c.type_block()));
  if (!block) return nullptr;
  auto* label = new TransLabelWidget(c.container);
  place_control(*label, c.record, Qt::NoFocus);
  return std::make_unique<TransLabelUnit>(c, *block, label);
}

}  // namespace

const UnitType& trans_label_type() {
  static const UnitType type =
      make_unit_type(kTransLabelCode, "透明标签", "TransLabel", kTypeRaisesEvents, std::vector<PropertyInfo>{
        {"Caption", type_code::kText},  {"Effect", type_code::kInt},
        {"Font", type_code::kByteSet},  {"TextColor", type_code::kInt},
        {"Alignment", type_code::kInt}, {"WordWrap", type_code::kLogical},
        {"VerticalAlignment", type_code::kInt},
    }, create);
  return type;
}

}  // namespace rt::controls
