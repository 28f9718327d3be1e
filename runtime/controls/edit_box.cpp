// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/edit_box.h"

#include <string>

#include "runtime/unit_types.h"
#include "runtime/controls/caption_look.h"
#include "runtime/controls/control_type.h"
#include "runtime/controls/control_unit.h"
#include "runtime/controls/edit_box_widget.h"
#include "runtime/format/blocks/edit_box_block.h"

namespace rt::controls {

namespace p = property::edit_box;
using format::EditBoxBlock;

namespace {

Qt::Alignment alignment_of(std::int32_t stored) {
  switch (stored) {
    case 1:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case 2:
      return Qt::AlignRight | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

class EditBoxUnit final : public ControlUnit {
 public:
  EditBoxUnit(const UnitCreation& c, const EditBoxBlock& b, EditBoxWidget* box)
      : ControlUnit(c, edit_box_type(), box) {
    keep(p::kHideSelection, Value::logical(b.hide_selection));
    keep(p::kMultiLine, Value::logical(b.multi_line));
    keep(p::kScrollBars, Value::integer(b.scroll_bars));
    keep(p::kPasswordChar, Value::integer(b.password_char));
    keep(p::kCaseConversion, Value::integer(b.case_conversion));
    keep(p::kSpinButton, Value::integer(b.spin_button));
    keep(p::kSpinLowerBound, Value::integer(b.spin_lower));
    keep(p::kSpinUpperBound, Value::integer(b.spin_upper));
    keep(p::kDataSource, Value::text(b.data_source));
    keep(p::kDataColumn, Value::text(b.data_column));
    show_stored_font(p::kFont, b.font);
    set_property(p::kBorder, Value::integer(b.border));
    set_property(p::kTextColour, Value::integer(static_cast<std::int32_t>(b.text_colour)));
    set_property(p::kBackgroundColour, Value::integer(static_cast<std::int32_t>(b.background_colour)));
    set_property(p::kAlignment, Value::integer(b.alignment));
    box->set_input_style(static_cast<std::int32_t>(b.input_rule));
    box->set_length_limit(b.max_length);
    box->set_content(QString::fromStdString(b.content));
  }
};

std::vector<PropertyRow> edit_box_properties() {
  using namespace type_code;
  using Box = RowsOf<EditBoxWidget>;
  auto number = [](auto read) { return [read](const EditBoxWidget& box) { return Value::integer(read(box)); }; };
  return {
      Box::live(
          p::kContent, "Content", kText, [](const EditBoxWidget& box) { return Value::text(box.text().toStdString()); },
          [](EditBoxWidget& box, const Value& v) { box.set_content(QString::fromStdString(v.as_text())); }),
      Box::applied_number(p::kBorder, "Border",
                          [](EditBoxWidget& box, std::int32_t border) { box.setFrame(border != 0); }),
      palette_colour_row(p::kTextColour, "TextColor", {QPalette::Text}),
      palette_colour_row(p::kBackgroundColour, "BackColor", {QPalette::Base}),
      font_row(p::kFont),
      kept(p::kHideSelection, "HideSelection", kLogical),
      number_row(p::kMaximumLength, "MaxLength", &EditBoxWidget::length_limit, &EditBoxWidget::set_length_limit),
      kept(p::kMultiLine, "MultiLine", kLogical),
      kept(p::kScrollBars, "ScrollBars", kInt),
      Box::applied_number(
          p::kAlignment, "Alignment",
          [](EditBoxWidget& box, std::int32_t alignment) { box.setAlignment(alignment_of(alignment)); }),
      number_row(p::kInputStyle, "InputStyle", &EditBoxWidget::input_style, &EditBoxWidget::set_input_style),
      kept(p::kPasswordChar, "PasswordChar", kInt),
      kept(p::kCaseConversion, "CaseConversion", kInt),
      kept(p::kSpinButton, "SpinButton", kInt),
      kept(p::kSpinLowerBound, "SpinLowerBound", kInt),
      kept(p::kSpinUpperBound, "SpinUpperBound", kInt),
      Box::live(p::kSelectionStart, "SelectionStart", kInt, number([](const EditBoxWidget& box) {
                  return box.selectionStart() < 0 ? box.cursorPosition() : box.selectionStart();
                }),
                [](EditBoxWidget& box, const Value& v) { box.setCursorPosition(v.as_int()); }),
      Box::live(p::kSelectionLength, "SelectionLength", kInt,
                number([](const EditBoxWidget& box) { return static_cast<std::int32_t>(box.selectedText().size()); }),
                [](EditBoxWidget& box, const Value& v) { box.setSelection(box.cursorPosition(), v.as_int()); }),
      Box::live(
          p::kSelectedText, "SelectedText", kText,
          [](const EditBoxWidget& box) { return Value::text(box.selectedText().toStdString()); },
          [](EditBoxWidget& box, const Value& v) { box.insert(QString::fromStdString(v.as_text())); }),
      kept(p::kDataSource, "DataSource", kText),
      kept(p::kDataColumn, "DataColumn", kText),
  };
}

}  // namespace

const UnitType& edit_box_type() {
  static const UnitType type =
      control_type<EditBoxUnit, EditBoxWidget>(unit_type_code::kEditBox, "编辑框", "EditBox", Qt::ClickFocus,
                                               format::parse_edit_box_block, edit_box_properties());
  return type;
}

}  // namespace rt::controls
