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

// Maps the stored alignment to Qt's. 1 centres, 2 right-aligns, and any other value (0, a negative
// number, or 7) left-aligns. The text is always centred vertically in the one-line box.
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

// Keeps the stored font first. It then passes border, colours and alignment through set_property,
// so that their rows apply them to the widget. Input style, length limit and content go straight
// to the widget, whose rows later read them back live.
class EditBoxUnit final : public ControlUnit {
 public:
  EditBoxUnit(const UnitCreation& c, const EditBoxBlock& b, EditBoxWidget* box)
      : ControlUnit(c, edit_box_type(), box) {
    show_stored_font(p::kFont, b.font);
    set_property(p::kBorder, Value::integer(b.border));
    set_property(p::kTextColour, Value::integer(static_cast<std::int32_t>(b.text_colour)));
    set_property(p::kBackgroundColour, Value::integer(static_cast<std::int32_t>(b.background_colour)));
    set_property(p::kAlignment, Value::integer(b.alignment));
    box->set_input_style(static_cast<std::int32_t>(b.input_rule));
    box->set_length_limit(b.max_length);
    // Set after the limit. A stored content of 10 characters against a limit of 5 raises the
    // widget's own maximum to 10, so nothing is cut. A user edit that shortens the text lowers
    // that maximum back toward 5.
    box->set_content(QString::fromStdString(b.content));
  }
};

// A row either reads and writes the live widget (content, selection, maximum length, input style),
// applies a stored number to the widget (border, alignment, colours, font), or keeps the value
// first read from the block (kept_from).
std::vector<PropertyRow> edit_box_properties() {
  using namespace type_code;
  using Box = RowsOf<EditBoxWidget>;
  // Turns a reader that returns an int from the widget into one that returns an integer Value.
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
      kept_from(p::kHideSelection, "HideSelection", kLogical, &EditBoxBlock::hide_selection),
      number_row(p::kMaximumLength, "MaxLength", &EditBoxWidget::length_limit, &EditBoxWidget::set_length_limit),
      kept_from(p::kMultiLine, "MultiLine", kLogical, &EditBoxBlock::multi_line),
      kept_from(p::kScrollBars, "ScrollBars", kInt, &EditBoxBlock::scroll_bars),
      Box::applied_number(
          p::kAlignment, "Alignment",
          [](EditBoxWidget& box, std::int32_t alignment) { box.setAlignment(alignment_of(alignment)); }),
      number_row(p::kInputStyle, "InputStyle", &EditBoxWidget::input_style, &EditBoxWidget::set_input_style),
      kept_from(p::kPasswordChar, "PasswordChar", kInt, &EditBoxBlock::password_char),
      kept_from(p::kCaseConversion, "CaseConversion", kInt, &EditBoxBlock::case_conversion),
      kept_from(p::kSpinButton, "SpinButton", kInt, &EditBoxBlock::spin_button),
      kept_from(p::kSpinLowerBound, "SpinLowerBound", kInt, &EditBoxBlock::spin_lower),
      kept_from(p::kSpinUpperBound, "SpinUpperBound", kInt, &EditBoxBlock::spin_upper),
      Box::live(p::kSelectionStart, "SelectionStart", kInt, number([](const EditBoxWidget& box) {
                  // QLineEdit gives -1 when nothing is selected, so the cursor position stands in
                  // as the start. A cursor after the third character with no selection reads 3.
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
      kept_from(p::kDataSource, "DataSource", kText, &EditBoxBlock::data_source),
      kept_from(p::kDataColumn, "DataColumn", kText, &EditBoxBlock::data_column),
  };
}

}  // namespace

// Built on the first call and shared afterwards. ClickFocus is the policy for boxes outside the
// Tab order; place_control raises it to StrongFocus for records with the tab-stop flag.
const UnitType& edit_box_type() {
  static const UnitType type =
      control_type<EditBoxUnit, EditBoxWidget, EditBoxBlock>(Qt::ClickFocus, edit_box_properties());
  return type;
}

}  // namespace rt::controls
