// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/check_box.h"

#include <QCheckBox>

#include "runtime/unit_types.h"
#include "runtime/controls/caption_look.h"
#include "runtime/controls/control_type.h"
#include "runtime/controls/control_unit.h"
#include "runtime/format/blocks/check_box_block.h"

namespace rt::controls {

namespace p = property::check_box;
using format::CheckBoxBlock;

namespace {

// The unit behind a QCheckBox. It applies the block's font, colours, tick state and caption, then
// ties clicks to event 0.
class CheckBoxUnit final : public ControlUnit {
 public:
  CheckBoxUnit(const UnitCreation& c, const CheckBoxBlock& b, QCheckBox* box) : ControlUnit(c, check_box_type(), box) {
    show_stored_font(p::kFont, b.font);
    // Both colours go through set_property rather than the widget. The palette rows below
    // therefore handle the stored values exactly as a later property write would, including the
    // background fill.
    set_property(p::kCaptionColour, Value::integer(static_cast<std::int32_t>(b.caption_colour)));
    set_property(p::kBackgroundColour, Value::integer(static_cast<std::int32_t>(b.background_colour)));
    // The stored tick state is set before clicked is connected. setChecked emits no clicked signal
    // anyway, so restoring the state raises no event.
    box->setChecked(b.ticked);
    box->setText(QString::fromStdString(b.caption));
    // QCheckBox has flipped its state before it reports the click.
    QObject::connect(box, &QCheckBox::clicked, box, while_alive([this](bool) { raise_event(0); }));
  }
};

}  // namespace

const UnitType& check_box_type() {
  using namespace type_code;
  // The five look values are block settings look[0] to look[4], kept as given. Ticked is live on
  // the box. Writing it calls setChecked, which does not emit clicked, so a handler that sets it
  // raises no event 0. Only the background colour row passes true, so that colour also fills the
  // box's background.
  static const UnitType type = control_type<CheckBoxUnit, QCheckBox, CheckBoxBlock>(
      Qt::ClickFocus,
      {
          kept_from<CheckBoxBlock>(p::kStyle, "Style", kInt, [](const CheckBoxBlock& b) { return b.look[0]; }),
          kept_from<CheckBoxBlock>(p::kAlignment, "Alignment", kInt, [](const CheckBoxBlock& b) { return b.look[1]; }),
          kept_from<CheckBoxBlock>(p::kTextOnLeft, "TextOnLeft", kInt,
                                   [](const CheckBoxBlock& b) { return b.look[2]; }),
          caption_row<QCheckBox>(p::kCaption),
          kept_from<CheckBoxBlock>(p::kFlat, "Flat", kInt, [](const CheckBoxBlock& b) { return b.look[3]; }),
          kept_from<CheckBoxBlock>(p::kTransparent, "Transparent", kInt,
                                   [](const CheckBoxBlock& b) { return b.look[4]; }),
          font_row(p::kFont),
          palette_colour_row(p::kCaptionColour, "TextColor", {QPalette::WindowText, QPalette::ButtonText}),
          palette_colour_row(p::kBackgroundColour, "BackColor", {QPalette::Window}, true),
          kept_from(p::kPicture, "Picture", kByteSet, &CheckBoxBlock::picture),
          RowsOf<QCheckBox>::live(
              p::kTicked, "Ticked", kLogical, [](const QCheckBox& box) { return Value::logical(box.isChecked()); },
              [](QCheckBox& box, const Value& v) { box.setChecked(v.as_logical()); }),
          kept_from(p::kDataSource, "DataSource", kText, &CheckBoxBlock::data_source),
          kept_from(p::kDataColumn, "DataColumn", kText, &CheckBoxBlock::data_column),
      });
  return type;
}

}  // namespace rt::controls
