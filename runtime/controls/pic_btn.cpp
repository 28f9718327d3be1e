// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/pic_btn.h"

#include <array>

#include "runtime/unit_types.h"
#include "runtime/controls/control_type.h"
#include "runtime/controls/control_unit.h"
#include "runtime/controls/look.h"
#include "runtime/controls/pic_btn_widget.h"
#include "runtime/controls/property_rows.h"
#include "runtime/format/blocks/simple_blocks.h"

namespace rt::controls {

namespace p = property::pic_btn;
using format::PicBtnBlock;

namespace {

// Keeps the four stored byte fields as they were set, so the picture rows give back the exact
// bytes, while the widget holds only the decoded images.
class PicBtnUnit final : public ControlUnit {
 public:
  PicBtnUnit(const UnitCreation& c, PicBtnBlock b, PicBtnWidget* button)
      : ControlUnit(c, pic_btn_type(), button), button_(button), pictures_(std::move(b.images)) {
    // Index i becomes Picture value i, so the stored order is normal, pointer over, pressed,
    // disabled.
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
      button->set_picture(static_cast<PicBtnWidget::Picture>(i), picture_from_bytes(pictures_[i]));
    }
    button->on_click = while_alive([this] { raise_event(0); });
  }

  const format::ByteField& picture(PicBtnWidget::Picture which) const { return pictures_[which]; }
  // Bytes that are no picture decode to a null image, and the widget then falls back to the normal
  // picture when drawing.
  void set_picture(PicBtnWidget::Picture which, const Value& value) {
    const auto bytes = value.as_byte_set().bytes();
    pictures_[which] = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    button_->set_picture(which, picture_from_bytes(pictures_[which]));
  }

 private:
  QPointer<PicBtnWidget> button_;
  std::array<format::ByteField, 4> pictures_;
};

// Builds one live row per picture. While the widget exists, reading gives this unit's kept bytes;
// once the widget is gone, it gives the row's kept value.
PropertyRow picture_row(int number, std::string name, PicBtnWidget::Picture which) {
  return RowsOf<PicBtnUnit>::live(
      number, std::move(name), type_code::kByteSet,
      [which](const PicBtnUnit& u) { return bytes_value(u.picture(which)); },
      [which](PicBtnUnit& u, const Value& v) { u.set_picture(which, v); });
}

}  // namespace

// Built once, on the first call. ClickFocus lets a press give the button focus.
const UnitType& pic_btn_type() {
  using namespace type_code;
  static const UnitType type = control_type<PicBtnUnit, PicBtnWidget, PicBtnBlock>(
      Qt::ClickFocus,
      {
          kept_from(p::kKind, "Kind", kInt, &PicBtnBlock::kind),
          kept_from(p::kToggled, "Toggled", kInt, &PicBtnBlock::toggled),
          kept_from(p::kTransparentColour, "TransparentColor", kInt, &PicBtnBlock::transparent_colour),
          picture_row(p::kNormalPicture, "NormalPicture", PicBtnWidget::kNormalPicture),
          picture_row(p::kHoverPicture, "HoverPicture", PicBtnWidget::kHoverPicture),
          picture_row(p::kPressedPicture, "PressedPicture", PicBtnWidget::kPressedPicture),
          picture_row(p::kDisabledPicture, "DisabledPicture", PicBtnWidget::kDisabledPicture),
      });
  return type;
}

}  // namespace rt::controls
