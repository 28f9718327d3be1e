// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/button.h"

#include <QPushButton>

#include "runtime/unit_types.h"
#include "runtime/controls/caption_look.h"
#include "runtime/controls/control_type.h"
#include "runtime/controls/control_unit.h"
#include "runtime/format/blocks/simple_blocks.h"

namespace rt::controls {

namespace p = property::button;
using format::ButtonBlock;

namespace {

class ButtonUnit final : public ControlUnit {
 public:
  ButtonUnit(const UnitCreation& c, const ButtonBlock& b, QPushButton* button) : ControlUnit(c, button_type(), button) {
    keep(p::kPicture, bytes_value(b.picture));
    const int settings[] = {p::kHorizontalAlignment, p::kVerticalAlignment, p::kDefault};
    for (std::size_t i = 0; i < b.settings.size(); ++i) keep(settings[i], Value::integer(b.settings[i]));
    show_stored_font(p::kFont, b.font);
    button->setAutoDefault(false);
    button->setText(QString::fromStdString(b.caption));
    QObject::connect(button, &QPushButton::clicked, button, while_alive([this](bool) { raise_event(0); }));
  }
};

}  // namespace

const UnitType& button_type() {
  using namespace type_code;
  static const UnitType type = control_type<ButtonUnit, QPushButton>(
      unit_type_code::kButton, "按钮", "Button", Qt::ClickFocus, format::parse_button_block,
      {
          caption_row<QPushButton>(p::kCaption),
          kept(p::kPicture, "Picture", kByteSet),
          kept(p::kHorizontalAlignment, "HorizontalAlignment", kInt),
          kept(p::kVerticalAlignment, "VerticalAlignment", kInt),
          kept(p::kDefault, "Default", kInt),
          font_row(p::kFont),
      });
  return type;
}

}  // namespace rt::controls
