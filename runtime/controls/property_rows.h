// SPDX-License-Identifier: GPL-3.0-or-later
// Rows of a control type's property table that the control answers itself,
// through its widget (Of derived from QWidget) or its unit (Of derived from
// ControlUnit). While the widget has gone such a row reads the kept value and
// setting it changes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <QWidget>

#include "runtime/controls/control_unit.h"
#include "runtime/host/unit_type.h"

namespace rt::controls {

template <typename Of>
struct RowsOf {
  using Get = std::function<Value(const Of&)>;
  using Set = std::function<void(Of&, const Value&)>;
  using Apply = std::function<void(Of&, std::int32_t)>;

  // Read from and set on the control's own state.
  static PropertyRow live(int number, std::string name, std::uint32_t value_type, Get get, Set set) {
    return {number, std::move(name), value_type,
            [number, get = std::move(get)](const Unit& unit) {
              const Of* of = viewed(unit);
              return of != nullptr ? get(*of) : unit.kept(number);
            },
            [set = std::move(set)](Unit& unit, const Value& value) {
              if (Of* of = target(unit)) set(*of, value);
            }};
  }

  // Setting applies the value to the control, which keeps it as it was set;
  // reading gives what was kept.
  static PropertyRow applied(int number, std::string name, std::uint32_t value_type, Set apply) {
    return {number, std::move(name), value_type, [number](const Unit& unit) { return unit.kept(number); },
            [number, apply = std::move(apply)](Unit& unit, const Value& value) {
              Of* of = target(unit);
              if (of == nullptr) return;
              apply(*of, value);
              unit.keep(number, value);
            }};
  }

  // A number the control applies (a colour, a style) and keeps as a number.
  static PropertyRow applied_number(int number, std::string name, Apply apply) {
    return {number, std::move(name), type_code::kInt, [number](const Unit& unit) { return unit.kept(number); },
            [number, apply = std::move(apply)](Unit& unit, const Value& value) {
              Of* of = target(unit);
              if (of == nullptr) return;
              apply(*of, value.as_int());
              unit.keep(number, Value::integer(value.as_int()));
            }};
  }

  // Read from the control; setting it changes nothing.
  static PropertyRow read_only(int number, std::string name, std::uint32_t value_type, Get get) {
    PropertyRow row = live(number, std::move(name), value_type, std::move(get), [](Of&, const Value&) {});
    row.writable = false;
    return row;
  }

 private:
  static const Of* viewed(const Unit& unit) {
    const auto& control = static_cast<const ControlUnit&>(unit);
    if constexpr (std::is_base_of_v<QWidget, Of>) {
      return static_cast<const Of*>(control.widget());
    } else {
      return control.widget() != nullptr ? static_cast<const Of*>(&control) : nullptr;
    }
  }
  static Of* target(Unit& unit) {
    auto& control = static_cast<ControlUnit&>(unit);
    if constexpr (std::is_base_of_v<QWidget, Of>) {
      return static_cast<Of*>(control.widget());
    } else {
      return control.widget() != nullptr ? static_cast<Of*>(&control) : nullptr;
    }
  }
};

// A whole number the widget holds itself.
template <typename W>
PropertyRow number_row(int number, std::string name, std::int32_t (W::*get)() const, void (W::*set)(std::int32_t)) {
  return RowsOf<W>::live(
      number, std::move(name), type_code::kInt, [get](const W& w) { return Value::integer((w.*get)()); },
      [set](W& w, const Value& value) { (w.*set)(value.as_int()); });
}

// One table from the rows a type shares with others and its own.
inline std::vector<PropertyRow> joined(std::vector<PropertyRow> shared, std::vector<PropertyRow> own) {
  for (PropertyRow& row : own) shared.push_back(std::move(row));
  return shared;
}

}  // namespace rt::controls
