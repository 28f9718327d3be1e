// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/edit_box.h"

#include <string>

#include "runtime/controls/control_unit.h"
#include "runtime/controls/edit_box_widget.h"
#include "runtime/controls/look.h"
#include "runtime/format/blocks/edit_box_block.h"

namespace rt::controls {

namespace {

namespace p = edit_box_property;
using format::EditBoxBlock;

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
      : ControlUnit(c, edit_box_type(), box), box_(box) {
    keep_setting(p::kFont, bytes_value(font_bytes(b.font)));
    keep_setting(13, Value::logical(b.hide_selection));
    keep_setting(15, Value::logical(b.multi_line));
    keep_setting(16, Value::integer(b.scroll_bars));
    keep_setting(19, Value::integer(b.password_char));
    keep_setting(20, Value::integer(b.case_conversion));
    keep_setting(21, Value::integer(b.spin_button));
    keep_setting(22, Value::integer(b.spin_lower));
    keep_setting(23, Value::integer(b.spin_upper));
    keep_setting(27, Value::text(b.data_source));
    keep_setting(28, Value::text(b.data_column));
    box->setFont(font_from(b.font));
    set_border(b.border);
    set_text_colour(b.text_colour);
    set_background_colour(b.background_colour);
    box->setAlignment(alignment_of(b.alignment));
    alignment_ = b.alignment;
    box->set_input_style(static_cast<std::int32_t>(b.input_rule));
    box->set_length_limit(b.max_length);
    box->set_content(QString::fromStdString(b.content));
  }

  bool edited_by_user() const override { return box_ && box_->edited_by_user(); }
  void forget_user_edit() override {
    if (box_) box_->forget_user_edit();
  }

 protected:
  Value get_own_property(int index) const override {
    if (!box_) return ControlUnit::get_own_property(index);
    switch (index) {
      case p::kContent:
        return Value::text(box_->text().toStdString());
      case p::kBorder:
        return Value::integer(border_);
      case p::kTextColour:
        return Value::integer(static_cast<std::int32_t>(text_colour_));
      case p::kBackgroundColour:
        return Value::integer(static_cast<std::int32_t>(background_colour_));
      case p::kMaximumLength:
        return Value::integer(box_->length_limit());
      case p::kAlignment:
        return Value::integer(alignment_);
      case p::kInputStyle:
        return Value::integer(box_->input_style());
      case 24:
        return Value::integer(box_->selectionStart() < 0 ? box_->cursorPosition() : box_->selectionStart());
      case 25:
        return Value::integer(static_cast<std::int32_t>(box_->selectedText().size()));
      case 26:
        return Value::text(box_->selectedText().toStdString());
      default:
        return ControlUnit::get_own_property(index);
    }
  }

  void set_own_property(int index, const Value& value) override {
    if (!box_) return;
    switch (index) {
      case p::kContent:
        box_->set_content(QString::fromStdString(value.as_text()));
        return;
      case p::kBorder:
        set_border(value.as_int());
        return;
      case p::kTextColour:
        set_text_colour(static_cast<std::uint32_t>(value.as_int()));
        return;
      case p::kBackgroundColour:
        set_background_colour(static_cast<std::uint32_t>(value.as_int()));
        return;
      case p::kFont:
        box_->setFont(font_from(font_from_bytes(value.as_byte_set().bytes())));
        ControlUnit::set_own_property(index, value);
        return;
      case p::kMaximumLength:
        box_->set_length_limit(value.as_int());
        return;
      case p::kAlignment:
        alignment_ = value.as_int();
        box_->setAlignment(alignment_of(alignment_));
        return;
      case p::kInputStyle:
        box_->set_input_style(value.as_int());
        return;
      case 24:
        box_->setCursorPosition(value.as_int());
        return;
      case 25:
        box_->setSelection(box_->cursorPosition(), value.as_int());
        return;
      case 26:
        box_->insert(QString::fromStdString(value.as_text()));
        return;
      default:
        ControlUnit::set_own_property(index, value);
    }
  }

 private:
  void set_border(std::int32_t border) {
    border_ = border;
    box_->setFrame(border != 0);
  }
  void set_text_colour(std::uint32_t colour) {
    text_colour_ = colour;
    set_palette_colour(*box_, QPalette::Text, colour);
  }
  void set_background_colour(std::uint32_t colour) {
    background_colour_ = colour;
    set_palette_colour(*box_, QPalette::Base, colour);
  }

  QPointer<EditBoxWidget> box_;
  std::int32_t border_ = 1;
  std::int32_t alignment_ = 0;
  std::uint32_t text_colour_ = kSystemDefaultColour;
  std::uint32_t background_colour_ = kSystemDefaultColour;
};

std::unique_ptr<Unit> create(const UnitCreation& c) {
  auto block = accepted(format::parse_edit_box_block(c.type_block()));
  if (!block) return nullptr;
  auto* box = new EditBoxWidget(c.container);
  place_control(*box, c.record, Qt::ClickFocus);
  return std::make_unique<EditBoxUnit>(c, *block, box);
}

}  // namespace

const UnitType& edit_box_type() {
  static const UnitType type =
      make_unit_type(kEditBoxCode, "编辑框", "EditBox", kTypeRaisesEvents, std::vector<PropertyInfo>{
        {"Content", type_code::kText},          {"Border", type_code::kInt},
        {"TextColor", type_code::kInt},         {"BackColor", type_code::kInt},
        {"Font", type_code::kByteSet},          {"HideSelection", type_code::kLogical},
        {"MaxLength", type_code::kInt},         {"MultiLine", type_code::kLogical},
        {"ScrollBars", type_code::kInt},        {"Alignment", type_code::kInt},
        {"InputStyle", type_code::kInt},        {"PasswordChar", type_code::kInt},
        {"CaseConversion", type_code::kInt},    {"SpinButton", type_code::kInt},
        {"SpinLowerBound", type_code::kInt},    {"SpinUpperBound", type_code::kInt},
        {"SelectionStart", type_code::kInt},    {"SelectionLength", type_code::kInt},
        {"SelectedText", type_code::kText},     {"DataSource", type_code::kText},
        {"DataColumn", type_code::kText},
    }, create);
  return type;
}

}  // namespace rt::controls
