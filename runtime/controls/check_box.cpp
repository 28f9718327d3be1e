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

class CheckBoxUnit final : public ControlUnit {
 public:
  CheckBoxUnit(const UnitCreation& c, const CheckBoxBlock& b, QCheckBox* box) : ControlUnit(c, check_box_type(), box) {
    const int look[] = {p::kStyle, p::kAlignment, p::kTextOnLeft, p::kFlat, p::kTransparent};
    for (std::size_t i = 0; i < b.look.size(); ++i) keep(look[i], Value::integer(b.look[i]));
    keep(p::kPicture, bytes_value(b.picture));
    keep(p::kDataSource, Value::text(b.data_source));
    keep(p::kDataColumn, Value::text(b.data_column));
    show_stored_font(p::kFont, b.font);
    set_property(p::kCaptionColour, Value::integer(static_cast<std::int32_t>(b.caption_colour)));
    set_property(p::kBackgroundColour, Value::integer(static_cast<std::int32_t>(b.background_colour)));
    box->setChecked(b.ticked);
    box->setText(QString::fromStdString(b.caption));
    // QCheckBox has flipped its state before it reports the click.
    QObject::connect(box, &QCheckBox::clicked, box, while_alive([this](bool) { raise_event(0); }));
  }
};

}  // namespace

const UnitType& check_box_type() {
  using namespace type_code;
  static const UnitType type = control_type<CheckBoxUnit, QCheckBox>(
      unit_type_code::kCheckBox, "选择框", "CheckBox", Qt::ClickFocus, format::parse_check_box_block,
      {
          kept(p::kStyle, "Style", kInt),
          kept(p::kAlignment, "Alignment", kInt),
          kept(p::kTextOnLeft, "TextOnLeft", kInt),
          caption_row<QCheckBox>(p::kCaption),
          kept(p::kFlat, "Flat", kInt),
          kept(p::kTransparent, "Transparent", kInt),
          font_row(p::kFont),
          palette_colour_row(p::kCaptionColour, "TextColor", {QPalette::WindowText, QPalette::ButtonText}),
          palette_colour_row(p::kBackgroundColour, "BackColor", {QPalette::Window}, true),
          kept(p::kPicture, "Picture", kByteSet),
          RowsOf<QCheckBox>::live(
              p::kTicked, "Ticked", kLogical, [](const QCheckBox& box) { return Value::logical(box.isChecked()); },
              [](QCheckBox& box, const Value& v) { box.setChecked(v.as_logical()); }),
          kept(p::kDataSource, "DataSource", kText),
          kept(p::kDataColumn, "DataColumn", kText),
      });
  return type;
}

}  // namespace rt::controls
