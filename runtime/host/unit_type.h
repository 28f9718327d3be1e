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
#include <type_traits>
#include <typeindex>
#include <typeinfo>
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
struct UnitType;

// Flags of a unit type. A type with neither bit set cannot raise events.
inline constexpr std::uint32_t kTypeRaisesEvents = 1u << 2;
inline constexpr std::uint32_t kTypeRaisesEventsAlt = 1u << 6;

// How a unit reads or sets one of its type's own properties.
using PropertyGetter = std::function<Value(const Unit&)>;
using PropertySetter = std::function<void(Unit&, const Value&)>;

// The stored block a unit is made from, of whichever type's struct, as a
// property row reads its first value from it (see kept_from).
class StoredBlockRef {
 public:
  template <class Block>
  explicit StoredBlockRef(const Block& block) : block_(&block), type_(typeid(Block)) {}
  // The block as `Block`; null when it is another type's.
  template <class Block>
  const Block* as() const {
    return type_ == std::type_index(typeid(Block)) ? static_cast<const Block*>(block_) : nullptr;
  }

 private:
  const void* block_;
  std::type_index type_;
};
// What a property is at first, from the unit's stored block.
using FirstValue = std::function<Value(const StoredBlockRef&)>;

struct PropertyInfo {
  std::string name;          // English name, for diagnostics
  std::uint32_t value_type;  // rt::type_code
  bool readable = true;
  bool writable = true;
  // None: the property reads as no value and setting it changes nothing (the
  // common eight are the unit's own business).
  PropertyGetter get = {};
  PropertySetter set = {};
  // None: the unit's constructor sets what the property is at first.
  FirstValue first_value = {};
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
  FirstValue first_value = {};
};

// A property the unit only keeps: it reads back what was last set, at first
// what the unit kept from its stored block, else the empty value of its type.
PropertyRow kept(int number, std::string name, std::uint32_t value_type);

// A stored field as a value of a property's type: a text, a byte set, a
// logical, or a number (a logical field read as a number is 1 or 0).
template <class Field>
Value stored_value(std::uint32_t value_type, const Field& field) {
  if constexpr (std::is_same_v<Field, std::string>) {
    return Value::text(field);
  } else if constexpr (std::is_same_v<Field, bool>) {
    return value_type == type_code::kLogical ? Value::logical(field) : Value::integer(field ? 1 : 0);
  } else if constexpr (std::is_integral_v<Field> || std::is_enum_v<Field>) {
    return Value::integer(static_cast<std::int32_t>(field));
  } else {
    return Value::byte_set(ByteBlock::copy_of(std::span<const std::uint8_t>(field)));
  }
}

// A row whose first value is a field of the unit's stored block, named here
// so that no unit can forget to set it: `read` is a member of the block's
// struct (&CheckBoxBlock::data_source) or gives the field from the block.
template <class Block, class Read>
PropertyRow first_from(PropertyRow row, Read read) {
  row.first_value = [value_type = row.value_type, read](const StoredBlockRef& stored) {
    const Block* block = stored.as<Block>();
    return block != nullptr ? stored_value(value_type, std::invoke(read, *block)) : Value{};
  };
  return row;
}

// A kept property (see kept) whose first value is a field of the stored block.
template <class Block, class Read>
PropertyRow kept_from(int number, std::string name, std::uint32_t value_type, Read read) {
  return first_from<Block>(kept(number, std::move(name), value_type), read);
}
template <class Block, class Field>
PropertyRow kept_from(int number, std::string name, std::uint32_t value_type, Field Block::*field) {
  return kept_from<Block, Field Block::*>(number, std::move(name), value_type, field);
}

// Keeps, for every property of `type` with a first value, that value from the
// unit's stored block (before the unit's own constructor goes on).
void keep_first_values(Unit& unit, const UnitType& type, const StoredBlockRef& stored);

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
  // The block read from it, for the first values of the unit's properties
  // (see kept_from); null when the type reads none.
  const StoredBlockRef* stored_block = nullptr;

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
