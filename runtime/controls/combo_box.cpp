// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/combo_box.h"

#include <array>

#include <QComboBox>
#include <QLineEdit>

#include "runtime/controls/control_unit.h"
#include "runtime/controls/look.h"
#include "runtime/format/blocks/combo_box_block.h"

namespace rt::controls {

namespace {

namespace p = combo_box_property;
using format::ComboBoxBlock;

class ComboBoxUnit final : public ControlUnit {
 public:
  ComboBoxUnit(const UnitCreation& c, const ComboBoxBlock& b, QComboBox* box)
      : ControlUnit(c, combo_box_type(), box), box_(box) {
    keep_setting(p::kStyle, Value::integer(static_cast<std::int32_t>(b.style)));
    for (std::size_t i = 0; i < b.settings.size(); ++i) {
      keep_setting(10 + static_cast<int>(i), Value::integer(b.settings[i]));
    }
    keep_setting(14, Value::integer(b.setting_6));
    keep_setting(p::kFont, bytes_value(b.extra_blocks[0]));
    keep_setting(18, bytes_value(b.extra_blocks[1]));
    keep_setting(22, Value::text(b.data_source));
    keep_setting(23, Value::text(b.data_column));
    keep_setting(24, Value::integer(b.setting_v3));
    box->setFont(default_gui_font());
    set_text_colour(b.text_colour);
    set_background_colour(b.background_colour);
    for (const auto& item : b.items) box->addItem(QString::fromStdString(item));
    // Styles 0 and 1 have an edit field; the drop-down list (2) cannot be typed into.
    box->setEditable(b.style != format::ComboStyle::kDropDownList);
    if (box->isEditable()) box->setEditText(QString::fromStdString(b.content));
    select(b.selected_index);
    // Only the user's choices raise activated; a selection made by the
    // program (or the stored one) is not an edit of the user's.
    choice_ = QObject::connect(box, &QComboBox::activated, box, [this] { chosen_by_user_ = true; });
  }
  // The box may outlive the unit for a moment (Qt deletes it with its parent).
  ~ComboBoxUnit() override { QObject::disconnect(choice_); }
  ComboBoxUnit(const ComboBoxUnit&) = delete;
  ComboBoxUnit& operator=(const ComboBoxUnit&) = delete;

  bool edited_by_user() const override { return box_ && chosen_by_user_; }
  void forget_user_edit() override { chosen_by_user_ = false; }

 protected:
  Value get_own_property(int index) const override {
    if (!box_) return ControlUnit::get_own_property(index);
    switch (index) {
      case p::kContent:
        return Value::text(box_->currentText().toStdString());
      case p::kTextColour:
        return Value::integer(static_cast<std::int32_t>(text_colour_));
      case p::kBackgroundColour:
        return Value::integer(static_cast<std::int32_t>(background_colour_));
      case p::kSelectedIndex:
        return Value::integer(box_->currentIndex());
      case p::kItems: {
        QStringList items;
        for (int i = 0; i < box_->count(); ++i) items << box_->itemText(i);
        return Value::text(items.join(QStringLiteral("\r\n")).toStdString());
      }
      case p::kItemCount:
        return Value::integer(box_->count());
      default:
        return ControlUnit::get_own_property(index);
    }
  }

  void set_own_property(int index, const Value& value) override {
    if (!box_) return;
    switch (index) {
      case p::kContent:
        if (box_->isEditable()) box_->setEditText(QString::fromStdString(value.as_text()));
        return;
      case p::kTextColour:
        set_text_colour(static_cast<std::uint32_t>(value.as_int()));
        return;
      case p::kBackgroundColour:
        set_background_colour(static_cast<std::uint32_t>(value.as_int()));
        return;
      case p::kSelectedIndex:
        select(value.as_int());
        return;
      case p::kItems: {
        box_->clear();
        const QString all = QString::fromStdString(value.as_text());
        if (!all.isEmpty()) {
          for (const QString& item : all.split(QStringLiteral("\r\n"))) box_->addItem(item);
        }
        box_->setCurrentIndex(-1);
        chosen_by_user_ = false;
        return;
      }
      case p::kItemCount:
        return;  // read only
      case p::kFont:
        box_->setFont(font_from(font_from_bytes(value.as_byte_set().bytes())));
        ControlUnit::set_own_property(index, value);
        return;
      default:
        ControlUnit::set_own_property(index, value);
    }
  }

 private:
  void select(std::int32_t index) {
    box_->setCurrentIndex(index >= 0 && index < box_->count() ? index : -1);
    chosen_by_user_ = false;
  }
  void set_text_colour(std::uint32_t colour) {
    text_colour_ = colour;
    set_palette_colour(*box_, QPalette::Text, colour);
    set_palette_colour(*box_, QPalette::ButtonText, colour);
  }
  void set_background_colour(std::uint32_t colour) {
    background_colour_ = colour;
    set_palette_colour(*box_, QPalette::Base, colour);
    set_palette_colour(*box_, QPalette::Button, colour);
  }

  QPointer<QComboBox> box_;
  bool chosen_by_user_ = false;
  QMetaObject::Connection choice_;
  std::uint32_t text_colour_ = kSystemDefaultColour;
  std::uint32_t background_colour_ = kSystemDefaultColour;
};

std::unique_ptr<Unit> create(const UnitCreation& c) {
  auto block = accepted(format::parse_combo_box_block(c.type_block(), c.type_block_keep()));
  if (!block) return nullptr;
  auto* box = new QComboBox(c.container);
  place_control(*box, c.record, Qt::ClickFocus);
  return std::make_unique<ComboBoxUnit>(c, *block, box);
}

}  // namespace

const UnitType& combo_box_type() {
  static const UnitType type =
      make_unit_type(kComboBoxCode, "组合框", "ComboBox", kTypeRaisesEvents, std::vector<PropertyInfo>{
        {"Content", type_code::kText},       {"Style", type_code::kInt},
        {"MaxLength", type_code::kInt},      {"Sorted", type_code::kInt},
        {"IntegralHeight", type_code::kInt}, {"ReadOnly", type_code::kInt},
        {"VisibleItems", type_code::kInt},   {"TextColor", type_code::kInt},
        {"BackColor", type_code::kInt},      {"Font", type_code::kByteSet},
        {"ItemData", type_code::kByteSet},   {"SelectedIndex", type_code::kInt},
        {"Items", type_code::kText},         {"ItemCount", type_code::kInt, true, false},
        {"DataSource", type_code::kText},    {"DataColumn", type_code::kText},
        {"AutoSelect", type_code::kInt},
    }, create);
  return type;
}

}  // namespace rt::controls
