// SPDX-License-Identifier: GPL-3.0-or-later
// Unit types: every kind of window or control the runtime can create, by code
// (library number * 65536 + type number). A type carries its names, its flags,
// its property table (the eight common properties first, then one row for each
// of its own, saying how a unit reads and sets it) and the routine that creates
// its units from a control record.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "runtime/format/byte_field.h"
#include "runtime/values/value.h"

class QWidget;

namespace rt::format {
struct ControlRecord;
}

namespace rt {

class Unit;
class Window;

// Flags of a unit type. A type with neither bit set cannot raise events.
inline constexpr std::uint32_t kTypeRaisesEvents = 1u << 2;
inline constexpr std::uint32_t kTypeRaisesEventsAlt = 1u << 6;

// How a unit reads or sets one of its type's own properties.
using PropertyGetter = std::function<Value(const Unit&)>;
using PropertySetter = std::function<void(Unit&, const Value&)>;

struct PropertyInfo {
  std::string name;          // English name, for diagnostics
  std::uint32_t value_type;  // rt::type_code
  bool readable = true;
  bool writable = true;
  // None: the property reads as no value and setting it changes nothing (the
  // common eight are the unit's own business).
  PropertyGetter get = {};
  PropertySetter set = {};
};

// One row of a type's table of own properties: its number (see
// runtime/unit_types.h), name, value type and behaviour. A row that is
// not writable ignores what is set.
struct PropertyRow {
  int number;
  std::string name;
  std::uint32_t value_type;
  PropertyGetter get;
  PropertySetter set;
  bool writable = true;
};

// A property the unit only keeps: it reads back what was last set, at first
// what the unit kept from its stored block, else the empty value of its type.
PropertyRow kept(int number, std::string name, std::uint32_t value_type);

// What a create routine gets: the window being built, the stored record and the
// native container the unit goes into (the window's client area, a page of a
// PageControl, or a GroupBox).
struct UnitCreation {
  Window& window;
  const format::ControlRecord& record;
  QWidget* container;
  // The record's type block where the runtime views it in the stored segment
  // instead of holding a copy in record.type_block; empty: the record's own.
  std::span<const std::uint8_t> stored_type_block = {};

  std::span<const std::uint8_t> type_block() const;
  // What a unit's parsed block may keep of its byte fields: views of a block
  // in the program's template segment, which outlives every unit, and copies
  // of a record's own block, which may go once the unit is made.
  format::Keep type_block_keep() const { return stored_type_block.empty() ? format::Keep::copies : format::Keep::views; }
};

struct UnitType {
  std::uint32_t code = 0;
  std::string chinese_name;  // "编辑框"
  std::string english_name;  // "EditBox"
  std::uint32_t flags = 0;
  std::vector<PropertyInfo> properties;  // index = property number; 0..7 the common ones
  // Reads the record's type-specific block (empty = defaults) and creates the
  // unit; returns nullptr when the block is refused (a version above the
  // highest this type knows). A block cut short or malformed is a broken
  // template: see end_on_broken_block. The window unit's type is created by
  // the host.
  std::function<std::unique_ptr<Unit>(const UnitCreation&)> create;

  bool raises_events() const { return (flags & (kTypeRaisesEvents | kTypeRaisesEventsAlt)) != 0; }
  // The property with this number; null for numbers the table does not have.
  const PropertyInfo* property(int number) const;
};

// A type's stored block that is cut short or malformed means the template
// itself is broken: the fatal "载入窗口模板数据段出错!", as for a segment that
// cannot be read. Returns only for a block that was read or whose version the
// type does not know (that control alone is left out).
void end_on_broken_block(bool malformed);

// The eight common properties every type's table starts with:
// 0 left, 1 top, 2 width, 3 height, 4 tag, 5 visible, 6 disabled, 7 mouse cursor.
std::vector<PropertyInfo> common_properties();

// A unit type whose own properties follow the common ones. The rows may come
// in any order but must number 8, 9, 10, ... without a gap or a repeat
// (std::logic_error otherwise: a table written wrong).
UnitType make_unit_type(std::uint32_t code, std::string chinese_name, std::string english_name,
                        std::uint32_t flags, std::vector<PropertyRow> own_properties,
                        std::function<std::unique_ptr<Unit>(const UnitCreation&)> create);

// The registry of unit types by code, filled from the program's libraries at start.
class UnitTypeRegistry {
 public:
  void add(UnitType type);  // replaces a type with the same code
  const UnitType* find(std::uint32_t code) const;
  std::vector<std::uint32_t> codes() const;

 private:
  // A deque keeps every type where it is: units refer to their type.
  std::deque<UnitType> types_;
};

}  // namespace rt
