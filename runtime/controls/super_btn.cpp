// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/super_btn.h"

#include <array>

#include "runtime/controls/control_unit.h"
#include "runtime/controls/look.h"
#include "runtime/controls/super_btn_widget.h"
#include "runtime/format/blocks/super_btn_block.h"

namespace rt::controls {

namespace {

namespace p = super_btn_property;
using format::SuperBtnBlock;

SuperBtnWidget::Colours colours_of(const format::SuperBtnColours& c) { return {c.caption, c.face}; }

class SuperBtnUnit final : public ControlUnit {
 public:
  SuperBtnUnit(const UnitCreation& c, const SuperBtnBlock& b, SuperBtnWidget* button)
      : ControlUnit(c, super_btn_type(), button), button_(button), block_(b) {
    const int settings[] = {8, 9, 10, 11, 12, 13, 14};
    for (int i = 0; i < 7; ++i) keep_setting(settings[i], Value::integer(b.settings[static_cast<std::size_t>(i)]));
    keep_setting(15, Value::integer(static_cast<std::int32_t>(b.colours[0])));
    keep_setting(16, Value::integer(static_cast<std::int32_t>(b.colours[1])));
    keep_setting(17, Value::integer(b.setting_10));
    keep_setting(19, Value::integer(b.setting_12));
    keep_setting(27, bytes_value(b.picture_1));
    keep_setting(28, bytes_value(b.picture_2));
    keep_setting(32, Value::text(b.text));
    keep_setting(33, Value::integer(static_cast<std::int32_t>(b.colour_v2)));
    keep_setting(34, bytes_value(b.picture_v2));
    // The second setting is the toggle flag.
    button->set_toggle(b.settings[1] != 0);
    button->set_colours(SuperBtnWidget::kNormal, colours_of(b.normal));
    button->set_colours(SuperBtnWidget::kHover, colours_of(b.hover));
    button->set_colours(SuperBtnWidget::kPressed, colours_of(b.pressed));
    button->setFont(font_from(b.font));
    apply_sounds();
    button->setText(QString::fromStdString(b.caption));
    button->on_click = while_alive([this] { raise_event(0); });
  }

 protected:
  Value get_own_property(int index) const override {
    if (!button_) return ControlUnit::get_own_property(index);
    switch (index) {
      case p::kToggle:
        return Value::integer(button_->is_toggle() ? 1 : 0);
      case p::kToggledDown:
        return Value::logical(button_->is_toggled_down());
      case p::kUseBuiltInSound:
        return Value::logical(block_.builtin_sound);
      case p::kCaption:
        return Value::text(button_->text().toStdString());
      case p::kFont:
        return bytes_value(font_bytes(block_.font));
      case p::kEnterSound:
        return bytes_value(block_.enter_sound);
      case p::kClickSound:
        return bytes_value(block_.click_sound);
      default:
        if (auto colour = colour_slot(index)) return Value::integer(static_cast<std::int32_t>(*colour));
        return ControlUnit::get_own_property(index);
    }
  }

  void set_own_property(int index, const Value& value) override {
    if (!button_) return;
    switch (index) {
      case p::kToggle:
        button_->set_toggle(value.as_int() != 0);
        return;
      case p::kToggledDown:
        button_->set_toggled_down(value.as_logical());
        return;
      case p::kUseBuiltInSound:
        block_.builtin_sound = value.as_logical();
        apply_sounds();
        return;
      case p::kCaption:
        button_->setText(QString::fromStdString(value.as_text()));
        return;
      case p::kFont:
        block_.font = font_from_bytes(value.as_byte_set().bytes());
        button_->setFont(font_from(block_.font));
        return;
      case p::kEnterSound:
        block_.enter_sound = bytes_of(value);
        apply_sounds();
        return;
      case p::kClickSound:
        block_.click_sound = bytes_of(value);
        apply_sounds();
        return;
      default:
        if (index >= p::kTextColour && index <= p::kPressedFaceColour && index != p::kCaption) {
          set_colour_slot(index, static_cast<std::uint32_t>(value.as_int()));
          return;
        }
        ControlUnit::set_own_property(index, value);
    }
  }

 private:
  // Colour properties 20, 21 (normal), 23, 24 (pointer over), 25, 26 (pressed).
  static std::optional<std::pair<int, bool>> colour_place(int index) {
    switch (index) {
      case p::kTextColour: return std::pair{0, true};
      case p::kFaceColour: return std::pair{0, false};
      case p::kHoverTextColour: return std::pair{1, true};
      case p::kHoverFaceColour: return std::pair{1, false};
      case p::kPressedTextColour: return std::pair{2, true};
      case p::kPressedFaceColour: return std::pair{2, false};
      default: return std::nullopt;
    }
  }
  std::optional<std::uint32_t> colour_slot(int index) const {
    auto place = colour_place(index);
    if (!place) return std::nullopt;
    const auto c = button_->colours(static_cast<SuperBtnWidget::State>(place->first));
    return place->second ? c.caption : c.face;
  }
  void set_colour_slot(int index, std::uint32_t colour) {
    auto place = colour_place(index);
    if (!place) return;
    const auto state = static_cast<SuperBtnWidget::State>(place->first);
    auto c = button_->colours(state);
    (place->second ? c.caption : c.face) = colour;
    button_->set_colours(state, c);
  }
  void apply_sounds() {
    // The runtime carries no built-in click sound: a button set to use it
    // plays nothing.
    button_->set_enter_clip(block_.builtin_sound ? std::span<const std::uint8_t>() : block_.enter_sound.span());
    button_->set_click_clip(block_.builtin_sound ? std::span<const std::uint8_t>() : block_.click_sound.span());
  }

  QPointer<SuperBtnWidget> button_;
  SuperBtnBlock block_;
};

std::unique_ptr<Unit> create(const UnitCreation& c) {
  auto block = accepted(format::parse_super_btn_block(c.type_block(), c.type_block_keep()));
  if (!block) return nullptr;
  auto* button = new SuperBtnWidget(c.container);
  place_control(*button, c.record, Qt::ClickFocus);
  return std::make_unique<SuperBtnUnit>(c, *block, button);
}

}  // namespace

const UnitType& super_btn_type() {
  static const UnitType type =
      make_unit_type(kSuperBtnCode, "超级按钮", "SuperBtn", kTypeRaisesEvents, std::vector<PropertyInfo>{
        {"Style", type_code::kInt},           {"Toggle", type_code::kInt},
        {"Down", type_code::kLogical},        {"Alignment", type_code::kInt},
        {"Border", type_code::kInt},          {"Flat", type_code::kInt},
        {"FocusRect", type_code::kInt},       {"BorderColor", type_code::kInt},
        {"FocusColor", type_code::kInt},      {"PictureLayout", type_code::kInt},
        {"UseBuiltInSound", type_code::kLogical}, {"HoverEffect", type_code::kInt},
        {"TextColor", type_code::kInt},       {"FaceColor", type_code::kInt},
        {"Caption", type_code::kText},        {"HoverTextColor", type_code::kInt},
        {"HoverFaceColor", type_code::kInt},  {"DownTextColor", type_code::kInt},
        {"DownFaceColor", type_code::kInt},   {"Picture", type_code::kByteSet},
        {"HoverPicture", type_code::kByteSet}, {"Font", type_code::kByteSet},
        {"EnterSound", type_code::kByteSet},  {"ClickSound", type_code::kByteSet},
        {"Comment", type_code::kText},        {"ShadowColor", type_code::kInt},
        {"DisabledPicture", type_code::kByteSet},
    }, create);
  return type;
}

}  // namespace rt::controls
