// SPDX-License-Identifier: GPL-3.0-or-later
// A unit: the window itself or one control in it, created from its control
// record. Units are owned by their Window; their native widget by Qt's parent
// chain (the unit's container).
//
// Properties 0..7 are common and handled here; a type's own properties (from
// index 8) go through the rows of its type's table, which may keep values in
// the unit. Events are raised through the runtime's dispatch, which may drop
// them (suppression, no binding).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "runtime/host/unit_type.h"
#include "runtime/values/value.h"

class QWidget;

namespace rt {

class Window;

class Unit {
 public:
  Unit(Window& window, const format::ControlRecord& record, const UnitType& type);
  virtual ~Unit();
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;

  std::uint32_t id() const { return id_; }
  const std::string& name() const { return name_; }
  const UnitType& type() const { return type_; }
  Window& window() const { return window_; }

  // The unit's native window; null once it has been destroyed, and for units
  // without one.
  virtual QWidget* widget() const = 0;

  // Where a contained control goes: a GroupBox gives itself, a PageControl the
  // page that lists the child. Null for units that contain nothing.
  virtual QWidget* container_for(std::uint32_t child_id) const;

  // Called once every unit of the window exists (for example to show the
  // selected page of a PageControl). Events raised here reach no handler.
  virtual void finish_creation() {}

  // Property access by number, common and own. Callers check loaded state.
  Value get_property(int index) const;
  void set_property(int index, const Value& value);

  // What the unit keeps for one of its own properties: the value last kept,
  // else the empty value of the property's type (nothing for a number its
  // type does not have).
  Value kept(int number) const;
  void keep(int number, Value value) { kept_[number] = std::move(value); }

  // A private message sent to the unit (0x8075 to a Label: hot-key feedback,
  // 0x8065 to a window: close request, 0x8064 to a window: tray notification).
  // Returns the result if the unit handled it.
  virtual std::optional<std::int64_t> private_message(std::uint32_t message, std::int64_t a,
                                                      std::int64_t b);

  // Raises event `event` of this unit with up to five 32-bit arguments.
  // Returns the handler's result when it passed one back.
  std::optional<std::int64_t> raise_event(std::int32_t event, std::initializer_list<std::int32_t> args = {});

 private:
  Window& window_;
  const UnitType& type_;
  std::uint32_t id_;
  std::string name_;
  std::string tag_;
  std::uint32_t cursor_ = 0;
  // Where a unit without a native widget keeps its common properties.
  std::int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true, disabled_ = false;
  std::map<int, Value> kept_;
};

}  // namespace rt
