// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/combo_box.h"

#include <QComboBox>
#include <QLineEdit>

#include "runtime/unit_types.h"
#include "runtime/controls/caption_look.h"
#include "runtime/controls/control_type.h"
#include "runtime/controls/control_unit.h"
#include "runtime/controls/look.h"
#include "runtime/format/blocks/combo_box_block.h"

namespace rt::controls {

namespace p = property::combo_box;
using format::ComboBoxBlock;

namespace {

// The unit behind a QComboBox. It keeps a QPointer to the box because its item and selection rows
// work on the box through the unit rather than through the widget rows.
class ComboBoxUnit final : public ControlUnit {
 public:
  ComboBoxUnit(const UnitCreation& c, const ComboBoxBlock& b, QComboBox* box)
      : ControlUnit(c, combo_box_type(), box), box_(box) {
    // Starts from the default GUI font. The block's font is stored in extra_blocks[0] and is
    // handled by the font row below.
    box->setFont(default_gui_font());
    // Both colours go through set_property, so the palette rows below apply them as any later
    // property write does.
    set_property(p::kTextColour, Value::integer(static_cast<std::int32_t>(b.text_colour)));
    set_property(p::kBackgroundColour, Value::integer(static_cast<std::int32_t>(b.background_colour)));
    // Items are added before the edit text and selection, because select checks the index against
    // the item count.
    for (const auto& item : b.items) box->addItem(QString::fromStdString(item));
    // Styles 0 and 1 have an edit field; the drop-down list (2) cannot be typed into.
    box->setEditable(b.style != format::ComboStyle::kDropDownList);
    // Only an editable box takes the stored edit text. The drop-down list shows whatever item is
    // selected.
    if (box->isEditable()) box->setEditText(QString::fromStdString(b.content));
    select(b.selected_index);
  }

  const QComboBox& box() const { return *box_; }

  // Any index outside 0 to count - 1, negatives included, clears the selection with -1. With 3
  // items, index 3 or -2 selects nothing.
  void select(std::int32_t index) {
    box_->setCurrentIndex(index >= 0 && index < box_->count() ? index : -1);
  }

  // The items as one text, one item per line.
  QString items() const {
    QStringList items;
    for (int i = 0; i < box_->count(); ++i) items << box_->itemText(i);
    // Joins the items with CR LF. Items "a" and "b" give "a\r\nb", and an empty box gives "".
    return items.join(QStringLiteral("\r\n"));
  }
  // Empty text leaves the box with no items, where splitting it would add one empty item. A
  // trailing CR LF still adds an empty last item, so "a\r\n" gives "a" and "".
  void set_items(const QString& all) {
    box_->clear();
    if (!all.isEmpty()) {
      for (const QString& item : all.split(QStringLiteral("\r\n"))) box_->addItem(item);
    }
    // Qt selects the first item added to an empty box. This resets the selection to none, whatever
    // was selected before.
    box_->setCurrentIndex(-1);
  }

 private:
  QPointer<QComboBox> box_;
};

}  // namespace

// Content reads the current text: the edit text when the box is editable, otherwise the selected
// item. SelectedIndex and Items go through the unit's select and set_items. ItemCount is read-only
// and live, and the remaining rows are block values served by kept_from.
const UnitType& combo_box_type() {
  using namespace type_code;
  using Box = RowsOf<QComboBox>;
  using Self = RowsOf<ComboBoxUnit>;
  static const UnitType type = control_type<ComboBoxUnit, QComboBox, ComboBoxBlock>(
      Qt::ClickFocus,
      {
          Box::live(
              p::kContent, "Content", kText,
              [](const QComboBox& box) { return Value::text(box.currentText().toStdString()); },
              [](QComboBox& box, const Value& v) {
                // A drop-down list has no edit field, so writing Content to it changes nothing.
                if (box.isEditable()) box.setEditText(QString::fromStdString(v.as_text()));
              }),
          kept_from(p::kStyle, "Style", kInt, &ComboBoxBlock::style),
          kept_from<ComboBoxBlock>(p::kMaximumLength, "MaxLength", kInt,
                                   [](const ComboBoxBlock& b) { return b.settings[0]; }),
          kept_from<ComboBoxBlock>(p::kSorted, "Sorted", kInt, [](const ComboBoxBlock& b) { return b.settings[1]; }),
          kept_from<ComboBoxBlock>(p::kIntegralHeight, "IntegralHeight", kInt,
                                   [](const ComboBoxBlock& b) { return b.settings[2]; }),
          kept_from<ComboBoxBlock>(p::kReadOnly, "ReadOnly", kInt, [](const ComboBoxBlock& b) { return b.settings[3]; }),
          kept_from(p::kVisibleItems, "VisibleItems", kInt, &ComboBoxBlock::setting_6),
          palette_colour_row(p::kTextColour, "TextColor", {QPalette::Text, QPalette::ButtonText}),
          palette_colour_row(p::kBackgroundColour, "BackColor", {QPalette::Base, QPalette::Button}),
          first_from<ComboBoxBlock>(font_row(p::kFont), [](const ComboBoxBlock& b) { return b.extra_blocks[0].span(); }),
          kept_from<ComboBoxBlock>(p::kItemData, "ItemData", kByteSet,
                                   [](const ComboBoxBlock& b) { return b.extra_blocks[1].span(); }),
          Self::live(
              p::kSelectedIndex, "SelectedIndex", kInt,
              [](const ComboBoxUnit& u) { return Value::integer(u.box().currentIndex()); },
              [](ComboBoxUnit& u, const Value& v) { u.select(v.as_int()); }),
          Self::live(
              p::kItems, "Items", kText, [](const ComboBoxUnit& u) { return Value::text(u.items().toStdString()); },
              [](ComboBoxUnit& u, const Value& v) { u.set_items(QString::fromStdString(v.as_text())); }),
          Box::read_only(p::kItemCount, "ItemCount", kInt,
                         [](const QComboBox& box) { return Value::integer(box.count()); }),
          kept_from(p::kDataSource, "DataSource", kText, &ComboBoxBlock::data_source),
          kept_from(p::kDataColumn, "DataColumn", kText, &ComboBoxBlock::data_column),
          kept_from(p::kAutoSelect, "AutoSelect", kInt, &ComboBoxBlock::setting_v3),
      });
  return type;
}

}  // namespace rt::controls
