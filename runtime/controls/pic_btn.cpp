// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/pic_btn.h"

#include <array>

#include "runtime/controls/control_unit.h"
#include "runtime/controls/look.h"
#include "runtime/controls/pic_btn_widget.h"
#include "runtime/format/blocks/simple_blocks.h"

namespace rt::controls {

namespace {

namespace p = pic_btn_property;
using format::PicBtnBlock;

class PicBtnUnit final : public ControlUnit {
 public:
  PicBtnUnit(const UnitCreation& c, PicBtnBlock b, PicBtnWidget* button)
      : ControlUnit(c, pic_btn_type(), button), button_(button), pictures_(std::move(b.images)) {
    keep_setting(p::kKind, Value::integer(b.kind));
    keep_setting(p::kToggled, Value::integer(b.toggled ? 1 : 0));
    keep_setting(p::kTransparentColour, Value::integer(static_cast<std::int32_t>(b.transparent_colour)));
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
      button->set_picture(static_cast<PicBtnWidget::Picture>(i), picture_from_bytes(pictures_[i]));
    }
    button->on_click = while_alive([this] { raise_event(0); });
  }

 protected:
  Value get_own_property(int index) const override {
    if (index >= p::kFirstPicture && index < p::kFirstPicture + 4) {
      return Value::byte_set(ByteBlock::copy_of(pictures_[static_cast<std::size_t>(index - p::kFirstPicture)]));
    }
    return ControlUnit::get_own_property(index);
  }

  void set_own_property(int index, const Value& value) override {
    if (index >= p::kFirstPicture && index < p::kFirstPicture + 4 && button_) {
      const auto bytes = value.as_byte_set().bytes();
      auto& stored = pictures_[static_cast<std::size_t>(index - p::kFirstPicture)];
      stored = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
      button_->set_picture(static_cast<PicBtnWidget::Picture>(index - p::kFirstPicture), picture_from_bytes(stored));
      return;
    }
    ControlUnit::set_own_property(index, value);
  }

 private:
  QPointer<PicBtnWidget> button_;
  std::array<format::ByteField, 4> pictures_;
};

std::unique_ptr<Unit> create(const UnitCreation& c) {
  auto block = accepted(format::parse_pic_btn_block(c.type_block(), c.type_block_keep()));
  if (!block) return nullptr;
  auto* button = new PicBtnWidget(c.container);
  place_control(*button, c.record, Qt::ClickFocus);
  return std::make_unique<PicBtnUnit>(c, std::move(*block), button);
}

}  // namespace

const UnitType& pic_btn_type() {
  static const UnitType type =
      make_unit_type(kPicBtnCode, "图形按钮", "PicBtn", kTypeRaisesEvents, std::vector<PropertyInfo>{
        {"Kind", type_code::kInt},
        {"Toggled", type_code::kInt},
        {"TransparentColor", type_code::kInt},
        {"NormalPicture", type_code::kByteSet},
        {"HoverPicture", type_code::kByteSet},
        {"PressedPicture", type_code::kByteSet},
        {"DisabledPicture", type_code::kByteSet},
    }, create);
  return type;
}

}  // namespace rt::controls
