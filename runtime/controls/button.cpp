// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/button.h"

#include <array>

#include <QPushButton>

#include "runtime/controls/control_unit.h"
#include "runtime/controls/look.h"
#include "runtime/format/blocks/simple_blocks.h"

namespace rt::controls {

namespace {

namespace p = button_property;
using format::ButtonBlock;

class ButtonUnit final : public ControlUnit {
 public:
  ButtonUnit(const UnitCreation& c, const ButtonBlock& b, QPushButton* button)
      : ControlUnit(c, button_type(), button), button_(button) {
    keep_setting(p::kPicture, bytes_value(b.picture));
    for (int i = 0; i < 3; ++i) keep_setting(10 + i, Value::integer(b.settings[static_cast<std::size_t>(i)]));
    keep_setting(p::kFont, bytes_value(font_bytes(b.font)));
    button->setFont(font_from(b.font));
    button->setText(QString::fromStdString(b.caption));
    QObject::connect(button, &QPushButton::clicked, button, while_alive([this](bool) { raise_event(0); }));
  }

 protected:
  Value get_own_property(int index) const override {
    if (index == p::kCaption && button_) return Value::text(button_->text().toStdString());
    return ControlUnit::get_own_property(index);
  }

  void set_own_property(int index, const Value& value) override {
    if (!button_) return;
    if (index == p::kCaption) {
      button_->setText(QString::fromStdString(value.as_text()));
      return;
    }
    if (index == p::kFont) {
      button_->setFont(font_from(font_from_bytes(value.as_byte_set().bytes())));
    }
    ControlUnit::set_own_property(index, value);
  }

 private:
  QPointer<QPushButton> button_;
};

std::unique_ptr<Unit> create(const UnitCreation& c) {
  auto block = accepted(format::parse_button_block(c.type_block(), c.type_block_keep()));
  if (!block) return nullptr;
  auto* button = new QPushButton(c.container);
  button->setAutoDefault(false);
  place_control(*button, c.record, Qt::ClickFocus);
  return std::make_unique<ButtonUnit>(c, *block, button);
}

}  // namespace

const UnitType& button_type() {
  static const UnitType type =
      make_unit_type(kButtonCode, "按钮", "Button", kTypeRaisesEvents, std::vector<PropertyInfo>{
        {"Caption", type_code::kText},   {"Picture", type_code::kByteSet},
        {"HorizontalAlignment", type_code::kInt}, {"VerticalAlignment", type_code::kInt},
        {"Default", type_code::kInt},    {"Font", type_code::kByteSet},
    }, create);
  return type;
}

}  // namespace rt::controls
