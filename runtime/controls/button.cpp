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

// The unit behind a QPushButton. Its constructor shows the block's stored font and caption, then
// ties the button's click to event 0.
class ButtonUnit final : public ControlUnit {
 public:
  ButtonUnit(const UnitCreation& c, const ButtonBlock& b, QPushButton* button) : ControlUnit(c, button_type(), button) {
    show_stored_font(p::kFont, b.font);
    // Keeps Qt from making the button the default one when it takes focus, so Enter does not press
    // it. The block's Default value is not applied here; it is served by its own row below.
    button->setAutoDefault(false);
    button->setText(QString::fromStdString(b.caption));
    // The clicked signal's checked flag is ignored, and each click raises event 0, wrapped by
    // while_alive.
    QObject::connect(button, &QPushButton::clicked, button, while_alive([this](bool) { raise_event(0); }));
  }
};

}  // namespace

const UnitType& button_type() {
  using namespace type_code;
  // The caption is live on the button's own text. Picture, both alignments and Default are read
  // from the block (settings[0], [1] and [2]) through kept_from rows. The font row applies a
  // stored description to the widget, and Qt::ClickFocus is passed as the focus policy.
  static const UnitType type = control_type<ButtonUnit, QPushButton, ButtonBlock>(
      Qt::ClickFocus,
      {
          caption_row<QPushButton>(p::kCaption),
          kept_from(p::kPicture, "Picture", kByteSet, &ButtonBlock::picture),
          kept_from<ButtonBlock>(p::kHorizontalAlignment, "HorizontalAlignment", kInt,
                                 [](const ButtonBlock& b) { return b.settings[0]; }),
          kept_from<ButtonBlock>(p::kVerticalAlignment, "VerticalAlignment", kInt,
                                 [](const ButtonBlock& b) { return b.settings[1]; }),
          kept_from<ButtonBlock>(p::kDefault, "Default", kInt, [](const ButtonBlock& b) { return b.settings[2]; }),
          font_row(p::kFont),
      });
  return type;
}

}  // namespace rt::controls
