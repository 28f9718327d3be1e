// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/check_box.h"

#include <array>

#include <QCheckBox>

#include "runtime/controls/control_unit.h"
#include "runtime/controls/look.h"
#include "runtime/format/blocks/check_box_block.h"

namespace rt::controls {

namespace {

namespace p = check_box_property;
using format::CheckBoxBlock;

// Property numbers of the five look settings.
constexpr std::array<int, 5> kLookProperty{8, 9, 10, 12, 13};

class CheckBoxUnit final : public ControlUnit {
 public:
  CheckBoxUnit(const UnitCreation& c, const CheckBoxBlock& b, QCheckBox* box)
      : ControlUnit(c, check_box_type(), box), box_(box) {
    for (std::size_t i = 0; i < b.look.size(); ++i) keep_setting(kLookProperty[i], Value::integer(b.look[i]));
    keep_setting(p::kFont, bytes_value(font_bytes(b.font)));
    keep_setting(17, bytes_value(b.picture));
    keep_setting(19, Value::text(b.data_source));
    keep_setting(20, Value::text(b.data_column));
    box->setFont(font_from(b.font));
    set_caption_colour(b.caption_colour);
    set_background_colour(b.background_colour);
    box->setChecked(b.ticked);
    box->setText(QString::fromStdString(b.caption));
    // QCheckBox has flipped its state before it reports the click.
    QObject::connect(box, &QCheckBox::clicked, box, while_alive([this](bool) { raise_event(0); }));
  }

 protected:
  Value get_own_property(int index) const override {
    if (!box_) return ControlUnit::get_own_property(index);
    switch (index) {
      case p::kCaption:
        return Value::text(box_->text().toStdString());
      case p::kCaptionColour:
        return Value::integer(static_cast<std::int32_t>(caption_colour_));
      case p::kBackgroundColour:
        return Value::integer(static_cast<std::int32_t>(background_colour_));
      case p::kTicked:
        return Value::logical(box_->isChecked());
      default:
        return ControlUnit::get_own_property(index);
    }
  }

  void set_own_property(int index, const Value& value) override {
    if (!box_) return;
    switch (index) {
      case p::kCaption:
        box_->setText(QString::fromStdString(value.as_text()));
        return;
      case p::kCaptionColour:
        set_caption_colour(static_cast<std::uint32_t>(value.as_int()));
        return;
      case p::kBackgroundColour:
        set_background_colour(static_cast<std::uint32_t>(value.as_int()));
        return;
      case p::kTicked:
        box_->setChecked(value.as_logical());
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
  void set_caption_colour(std::uint32_t colour) {
    caption_colour_ = colour;
    set_palette_colour(*box_, QPalette::WindowText, colour);
    set_palette_colour(*box_, QPalette::ButtonText, colour);
  }
  void set_background_colour(std::uint32_t colour) {
    background_colour_ = colour;
    const auto background = colour_from_windows(colour);
    box_->setAutoFillBackground(background.has_value());
    set_palette_colour(*box_, QPalette::Window, colour);
  }

  QPointer<QCheckBox> box_;
  std::uint32_t caption_colour_ = kSystemDefaultColour;
  std::uint32_t background_colour_ = kSystemDefaultColour;
};

std::unique_ptr<Unit> create(const UnitCreation& c) {
  auto block = accepted(format::parse_check_box_block(c.type_block(), c.type_block_keep()));
  if (!block) return nullptr;
  auto* box = new QCheckBox(c.container);
  place_control(*box, c.record, Qt::ClickFocus);
  return std::make_unique<CheckBoxUnit>(c, *block, box);
}

}  // namespace

const UnitType& check_box_type() {
  static const UnitType type =
      make_unit_type(kCheckBoxCode, "选择框", "CheckBox", kTypeRaisesEvents, std::vector<PropertyInfo>{
        {"Style", type_code::kInt},       {"Alignment", type_code::kInt},
        {"TextOnLeft", type_code::kInt},  {"Caption", type_code::kText},
        {"Flat", type_code::kInt},        {"Transparent", type_code::kInt},
        {"Font", type_code::kByteSet},    {"TextColor", type_code::kInt},
        {"BackColor", type_code::kInt},   {"Picture", type_code::kByteSet},
        {"Ticked", type_code::kLogical},  {"DataSource", type_code::kText},
        {"DataColumn", type_code::kText},
    }, create);
  return type;
}

}  // namespace rt::controls
