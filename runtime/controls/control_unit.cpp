// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/control_unit.h"

#include <QCursor>

#include "runtime/host/runtime.h"
#include "runtime/host/window.h"

namespace rt::controls {

namespace {

// The type as the runtime registered it (its code follows the library's place
// in the program's list); the type's own description when it is not there.
const UnitType& registered(const UnitCreation& creation, const UnitType& type) {
  const UnitType* found = creation.window.runtime().unit_types().find(creation.record.unit_type);
  return found != nullptr ? *found : type;
}

}  // namespace

ControlUnit::ControlUnit(const UnitCreation& creation, const UnitType& type, QWidget* widget)
    : Unit(creation.window, creation.record, registered(creation, type)), widget_(widget) {}

ControlUnit::~ControlUnit() = default;

Value ControlUnit::get_own_property(int index) const {
  auto it = settings_.find(index);
  if (it != settings_.end()) return it->second;
  const auto& table = type().properties;
  if (index >= 0 && static_cast<std::size_t>(index) < table.size()) {
    const std::uint32_t code = table[static_cast<std::size_t>(index)].value_type;
    if (code == type_code::kText) return Value::text({});
    if (code == type_code::kByteSet) return Value::byte_set({});
    if (code == type_code::kLogical) return Value::logical(false);
    return Value::integer(0);
  }
  return {};
}

void ControlUnit::set_own_property(int index, const Value& value) {
  const auto& table = type().properties;
  if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return;
  settings_[index] = value;
}

void place_control(QWidget& widget, const format::ControlRecord& record, Qt::FocusPolicy focus) {
  widget.setGeometry(record.left, record.top, std::max(0, record.width), std::max(0, record.height));
  widget.setEnabled((record.flags & format::kFlagDisabled) == 0);
  if (focus != Qt::NoFocus && (record.flags & format::kFlagTabStop) != 0) focus = Qt::StrongFocus;
  widget.setFocusPolicy(focus);
  if (record.pointer == format::kPointerHand) widget.setCursor(Qt::PointingHandCursor);
  widget.setVisible((record.flags & format::kFlagVisible) != 0);
}

}  // namespace rt::controls
