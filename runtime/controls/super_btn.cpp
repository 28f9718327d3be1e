// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/super_btn.h"

#include <array>

#include "runtime/unit_types.h"
#include "runtime/controls/caption_look.h"
#include "runtime/controls/control_type.h"
#include "runtime/controls/control_unit.h"
#include "runtime/controls/look.h"
#include "runtime/controls/super_btn_widget.h"
#include "runtime/format/blocks/super_btn_block.h"

namespace rt::controls {

namespace p = property::super_btn;
using format::SuperBtnBlock;

namespace {

// Copies a stored colour pair into the widget's pair, caption first and face second, unchanged.
SuperBtnWidget::Colours colours_of(const format::SuperBtnColours& c) { return {c.caption, c.face}; }

// Ties a SuperBtnWidget to its own copy of the block. Font and both sounds are read from that
// copy, and every edit to it goes through change_block, which re-applies them to the widget.
class SuperBtnUnit final : public ControlUnit {
 public:
  // Event 0 is raised from on_click, which the widget calls only after it has played the click
  // clip and flipped its toggle state.
  SuperBtnUnit(const UnitCreation& c, const SuperBtnBlock& b, SuperBtnWidget* button)
      : ControlUnit(c, super_btn_type(), button), button_(button), block_(b) {
    // The second setting is the toggle flag.
    button->set_toggle(b.settings[1] != 0);
    // Each state keeps its own caption and face colours; drawn_state chooses among them at paint
    // time.
    button->set_colours(SuperBtnWidget::kNormal, colours_of(b.normal));
    button->set_colours(SuperBtnWidget::kHover, colours_of(b.hover));
    button->set_colours(SuperBtnWidget::kPressed, colours_of(b.pressed));
    button->setFont(font_from(b.font));
    apply_sounds();
    button->setText(QString::fromStdString(b.caption));
    button->on_click = while_alive([this] { raise_event(0); });
  }

  // The stored block as the properties have changed it: font, sounds and
  // whether the built-in sound is used instead.
  const SuperBtnBlock& block() const { return block_; }
  // The font accessors used by held_font_row. A written font is stored in the block and the widget
  // font is rebuilt from it.
  const std::optional<format::LogFont>& held_font() const { return block_.font; }
  void hold_font(std::optional<format::LogFont> font) {
    change_block([&](SuperBtnBlock& b) { b.font = std::move(font); });
  }
  // Runs any edit on the stored block, then re-reads font and clips from it. Colours and caption
  // are not re-read here, so editing those fields through this call does not reach the widget.
  void change_block(const std::function<void(SuperBtnBlock&)>& change) {
    change(block_);
    button_->setFont(font_from(block_.font));
    apply_sounds();
  }

 private:
  // The widget copies each clip into its own vector, so later edits to the block do not change
  // what it plays. With builtin_sound on, both clips become empty, and an empty clip plays
  // nothing.
  void apply_sounds() {
    // The runtime carries no built-in click sound: a button set to use it
    // plays nothing.
    button_->set_enter_clip(block_.builtin_sound ? std::span<const std::uint8_t>() : block_.enter_sound.span());
    button_->set_click_clip(block_.builtin_sound ? std::span<const std::uint8_t>() : block_.click_sound.span());
  }

  QPointer<SuperBtnWidget> button_;
  // The copy taken at construction; the block rows read and write this copy.
  SuperBtnBlock block_;
};

// The caption or face colour of one of the button's states.
PropertyRow colour_slot_row(int number, std::string name, SuperBtnWidget::State state, bool caption) {
  // A write changes only the chosen half of the state's pair and writes the pair back. For
  // example, writing 5 to HoverTextColor sets the hover caption to 5 and keeps the hover face.
  return RowsOf<SuperBtnWidget>::live(
      number, std::move(name), type_code::kInt,
      [state, caption](const SuperBtnWidget& w) {
        const auto c = w.colours(state);
        // The unsigned colour is read as a signed integer, so 0xFFFFFFFF reads back as -1.
        return Value::integer(static_cast<std::int32_t>(caption ? c.caption : c.face));
      },
      [state, caption](SuperBtnWidget& w, const Value& v) {
        auto c = w.colours(state);
        (caption ? c.caption : c.face) = static_cast<std::uint32_t>(v.as_int());
        w.set_colours(state, c);
      });
}

// A part of the stored block the button reads again once it has changed.
template <typename Field>
PropertyRow block_row(int number, std::string name, std::uint32_t value_type, Field SuperBtnBlock::*field,
                      Value (*read)(const Field&), Field (*convert)(const Value&)) {
  // Every write goes through change_block, so font and clips are re-applied after any block field
  // changes. For example, setting builtin_sound to true empties both clips at once.
  return RowsOf<SuperBtnUnit>::live(
      number, std::move(name), value_type, [field, read](const SuperBtnUnit& u) { return read(u.block().*field); },
      [field, convert](SuperBtnUnit& u, const Value& v) {
        u.change_block([&](SuperBtnBlock& b) { b.*field = convert(v); });
      });
}

// The style settings are taken from the block's settings array by index. Index 0 is the style, 1
// the toggle flag, 2 the down state, and 3 to 6 alignment, border, flat and focus rect.
std::vector<PropertyRow> super_btn_properties() {
  using namespace type_code;
  using W = SuperBtnWidget;
  // The style settings in stored order.
  auto setting = [](std::size_t i) { return [i](const SuperBtnBlock& b) { return b.settings[i]; }; };
  // A written sound replaces the whole byte field with a new ByteField built from the value's
  // bytes, and the clips are then applied again.
  auto sound = [](int number, const char* name, format::ByteField SuperBtnBlock::*field) {
    return block_row<format::ByteField>(
        number, name, kByteSet, field, [](const format::ByteField& f) { return bytes_value(f); },
        [](const Value& v) { return format::ByteField(bytes_of(v)); });
  };
  // Toggle and Down read and write the widget's live state, so a click that flips a toggle button
  // is seen by the Down row. The stored settings 1 and 2 are given alongside.
  return {
      kept_from<SuperBtnBlock>(p::kStyle, "Style", kInt, setting(0)),
      first_from<SuperBtnBlock>(
          RowsOf<W>::live(
              p::kToggle, "Toggle", kInt, [](const W& w) { return Value::integer(w.is_toggle() ? 1 : 0); },
              [](W& w, const Value& v) { w.set_toggle(v.as_int() != 0); }),
          setting(1)),
      first_from<SuperBtnBlock>(
          RowsOf<W>::live(
              p::kToggledDown, "Down", kLogical, [](const W& w) { return Value::logical(w.is_toggled_down()); },
              [](W& w, const Value& v) { w.set_toggled_down(v.as_logical()); }),
          setting(2)),
      kept_from<SuperBtnBlock>(p::kAlignment, "Alignment", kInt, setting(3)),
      kept_from<SuperBtnBlock>(p::kBorder, "Border", kInt, setting(4)),
      kept_from<SuperBtnBlock>(p::kFlat, "Flat", kInt, setting(5)),
      kept_from<SuperBtnBlock>(p::kFocusRect, "FocusRect", kInt, setting(6)),
      kept_from<SuperBtnBlock>(p::kBorderColour, "BorderColor", kInt,
                               [](const SuperBtnBlock& b) { return b.colours[0]; }),
      kept_from<SuperBtnBlock>(p::kFocusColour, "FocusColor", kInt,
                               [](const SuperBtnBlock& b) { return b.colours[1]; }),
      kept_from(p::kPictureLayout, "PictureLayout", kInt, &SuperBtnBlock::setting_10),
      block_row<bool>(
          p::kUseBuiltInSound, "UseBuiltInSound", kLogical, &SuperBtnBlock::builtin_sound,
          [](const bool& on) { return Value::logical(on); }, [](const Value& v) { return v.as_logical(); }),
      kept_from(p::kHoverEffect, "HoverEffect", kInt, &SuperBtnBlock::setting_12),
      colour_slot_row(p::kTextColour, "TextColor", W::kNormal, true),
      colour_slot_row(p::kFaceColour, "FaceColor", W::kNormal, false),
      caption_row<W>(p::kCaption),
      colour_slot_row(p::kHoverTextColour, "HoverTextColor", W::kHover, true),
      colour_slot_row(p::kHoverFaceColour, "HoverFaceColor", W::kHover, false),
      colour_slot_row(p::kPressedTextColour, "DownTextColor", W::kPressed, true),
      colour_slot_row(p::kPressedFaceColour, "DownFaceColor", W::kPressed, false),
      kept_from(p::kPicture, "Picture", kByteSet, &SuperBtnBlock::picture_1),
      kept_from(p::kHoverPicture, "HoverPicture", kByteSet, &SuperBtnBlock::picture_2),
      held_font_row<SuperBtnUnit>(p::kFont, "Font"),
      sound(p::kEnterSound, "EnterSound", &SuperBtnBlock::enter_sound),
      sound(p::kClickSound, "ClickSound", &SuperBtnBlock::click_sound),
      kept_from(p::kComment, "Comment", kText, &SuperBtnBlock::text),
      kept_from(p::kShadowColour, "ShadowColor", kInt, &SuperBtnBlock::colour_v2),
      kept_from(p::kDisabledPicture, "DisabledPicture", kByteSet, &SuperBtnBlock::picture_v2),
  };
}

}  // namespace

// Built once on the first call and shared afterwards. Qt::ClickFocus lets the button take focus by
// click but not by tab.
const UnitType& super_btn_type() {
  static const UnitType type =
      control_type<SuperBtnUnit, SuperBtnWidget, SuperBtnBlock>(Qt::ClickFocus, super_btn_properties());
  return type;
}

}  // namespace rt::controls
