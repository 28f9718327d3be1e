// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/host/unit.h"

#include <algorithm>
#include <vector>

#include <QCursor>
#include <QWidget>

#include "runtime/format/segment.h"
#include "runtime/host/events.h"
#include "runtime/host/window.h"

namespace rt {
namespace {

// Bound for set positions and sizes: left and top are clamped to plus or minus this value, width
// and height to 0 up to it. For example, a width of -5 becomes 0 and a left of 40000 becomes
// 32627.
constexpr std::int32_t kMaxPosition = 32627;

// The system pointers a unit's mouse cursor property may name, by their
// Windows resource numbers; anything else is the default arrow.
Qt::CursorShape cursor_shape(std::uint32_t pointer) {
  switch (pointer) {
    case 32513: return Qt::IBeamCursor;
    case 32514: return Qt::WaitCursor;
    case 32515: return Qt::CrossCursor;
    case 32516: return Qt::UpArrowCursor;
    case 32642: return Qt::SizeFDiagCursor;
    case 32643: return Qt::SizeBDiagCursor;
    case 32644: return Qt::SizeHorCursor;
    case 32645: return Qt::SizeVerCursor;
    case 32646: return Qt::SizeAllCursor;
    case 32648: return Qt::ForbiddenCursor;
    case format::kPointerHand: return Qt::PointingHandCursor;
    case 32650: return Qt::BusyCursor;
    case 32651: return Qt::WhatsThisCursor;
    // An unknown number gives the arrow rather than an error, so any stored pointer value is
    // accepted.
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

// Visible and disabled come from the record's flag bits. These fields stand in for the widget
// until there is one, and set_property keeps them in step afterwards.
Unit::Unit(Window& window, const format::ControlRecord& record, const UnitType& type)
    : window_(window),
      type_(type),
      id_(record.id),
      name_(record.name),
      tag_(record.tag),
      cursor_(record.pointer),
      left_(record.left),
      top_(record.top),
      width_(record.width),
      height_(record.height),
      visible_((record.flags & format::kFlagVisible) != 0),
      disabled_((record.flags & format::kFlagDisabled) != 0) {}

Unit::~Unit() = default;

QWidget* Unit::container_for(std::uint32_t) const { return nullptr; }

Value Unit::get_property(int index) const {
  QWidget* w = widget();
  switch (index) {
    // With a widget, the live geometry is read, so a move made since the last set shows. Without
    // one, the fields last set are read.
    case 0: return Value::integer(w ? w->x() : left_);
    case 1: return Value::integer(w ? w->y() : top_);
    case 2: return Value::integer(w ? w->width() : width_);
    case 3: return Value::integer(w ? w->height() : height_);
    case 4: return Value::text(tag_);
    // isHidden is the widget's own hidden flag, so a control inside a hidden window still reads as
    // visible.
    case 5: return Value::logical(w ? !w->isHidden() : visible_);
    case 6: return Value::logical(w ? w->testAttribute(Qt::WA_Disabled) : disabled_);
    case 7: return Value::integer(static_cast<std::int32_t>(cursor_));
    default: {
      // Numbers from 8 go through the type's table. A number outside it, or a row with no getter,
      // reads as an empty Value.
      const PropertyInfo* own = type_.property(index);
      return own != nullptr && own->get ? own->get(*this) : Value{};
    }
  }
}

void Unit::set_property(int index, const Value& value) {
  QWidget* w = widget();
  // The fields are first refreshed from the widget so that move and resize get the other
  // coordinates as they stand. For example, setting Top on a control now at x 50 moves it to (50,
  // new top), not back to the stored left.
  if (index >= 0 && index <= 3) {
    const std::int32_t v = value.as_int();
    const std::int32_t clamped =
        index < 2 ? std::clamp(v, -kMaxPosition, kMaxPosition) : std::clamp(v, 0, kMaxPosition);
    std::int32_t* field[] = {&left_, &top_, &width_, &height_};
    if (w) {
      left_ = w->x();
      top_ = w->y();
      width_ = w->width();
      height_ = w->height();
    }
    *field[index] = clamped;
    if (w) {
      if (index < 2) {
        w->move(left_, top_);
      } else {
        w->resize(width_, height_);
      }
    }
    return;
  }
  switch (index) {
    case 4:
      tag_ = value.as_text();
      return;
    case 5:
      visible_ = value.as_logical();
      if (w) w->setVisible(visible_);
      return;
    case 6:
      disabled_ = value.as_logical();
      if (w) w->setDisabled(disabled_);
      return;
    case 7:
      cursor_ = static_cast<std::uint32_t>(value.as_int());
      if (w) {
        // kPointerArrow clears the widget's own cursor so that it shows its parent's. Any other
        // number is mapped by cursor_shape.
        if (cursor_ == format::kPointerArrow) {
          w->unsetCursor();
        } else {
          w->setCursor(cursor_shape(cursor_));
        }
      }
      return;
    default: {
      const PropertyInfo* own = type_.property(index);
      // Writes to rows that are not writable or have no setter are dropped silently.
      if (own != nullptr && own->writable && own->set) own->set(*this, value);
    }
  }
}

// The number is the full table index, common ones included. A number never kept gives the empty
// value of its row's type; any type code besides text, byte set and logical gives 0.
Value Unit::kept(int number) const {
  auto it = kept_.find(number);
  if (it != kept_.end()) return it->second;
  const PropertyInfo* own = type_.property(number);
  if (own == nullptr) return {};
  if (own->value_type == type_code::kText) return Value::text({});
  if (own->value_type == type_code::kByteSet) return Value::byte_set({});
  if (own->value_type == type_code::kLogical) return Value::logical(false);
  return Value::integer(0);
}

std::optional<std::int64_t> Unit::private_message(std::uint32_t, std::int64_t, std::int64_t) {
  return std::nullopt;
}

std::optional<std::int64_t> Unit::raise_event(std::int32_t event, std::initializer_list<std::int32_t> args) {
  // A destroyed window's units may still be ticking until they are freed; what
  // they raise belongs to no loaded window and goes nowhere.
  if (window_.is_destroyed()) return std::nullopt;
  EventRecord record;
  record.window_id = window_.id();
  record.control_id = id_;
  record.event = event;
  // Arguments beyond the record's slots are dropped, and the stored count is the number actually
  // copied.
  record.argument_count = static_cast<std::int32_t>(std::min<std::size_t>(args.size(), record.arguments.size()));
  std::copy_n(args.begin(), record.argument_count, record.arguments.begin());
  // No value comes back when dispatch returns 0 or the handler left the result flag clear.
  if (rt::raise_event(record) == 0 || record.result_flag == 0) return std::nullopt;
  return record.result;
}

}  // namespace rt
