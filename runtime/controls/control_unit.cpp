// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/control_unit.h"

#include <QCursor>

#include "runtime/controls/look.h"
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
    : Unit(creation.window, creation.record, registered(creation, type)), widget_(widget) {
  if (creation.stored_block != nullptr) keep_first_values(*this, this->type(), *creation.stored_block);
}

ControlUnit::~ControlUnit() = default;

void ControlUnit::show_stored_font(int number, const std::optional<format::LogFont>& font) {
  keep(number, bytes_value(font_bytes(font)));
  if (widget_) widget_->setFont(font_from(font));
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
