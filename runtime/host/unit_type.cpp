// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/host/unit_type.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "runtime/fatal/fatal.h"
#include "runtime/format/segment.h"
#include "runtime/host/unit.h"
#include "runtime/values/value.h"

namespace rt {

// The stored segment's view wins when set; an empty view falls back to the record's own copy.
std::span<const std::uint8_t> UnitCreation::type_block() const {
  return stored_type_block.empty() ? std::span<const std::uint8_t>(record.type_block) : stored_type_block;
}

// This order is the numbering Unit::get_property and set_property switch on. These rows carry no
// getter or setter, since the unit serves them itself.
std::vector<PropertyInfo> common_properties() {
  return {
      {"Left", type_code::kInt},      {"Top", type_code::kInt},
      {"Width", type_code::kInt},     {"Height", type_code::kInt},
      {"Tag", type_code::kText},      {"Visible", type_code::kLogical},
      {"Disabled", type_code::kLogical}, {"MousePointer", type_code::kInt},
  };
}

const PropertyInfo* UnitType::property(int number) const {
  // A negative number or one past the table gives null rather than an out-of-range access.
  if (number < 0 || static_cast<std::size_t>(number) >= properties.size()) return nullptr;
  return &properties[static_cast<std::size_t>(number)];
}

// Both lambdas capture the number, so the row reads and writes the unit's kept map under its own
// table number.
PropertyRow kept(int number, std::string name, std::uint32_t value_type) {
  return {number, std::move(name), value_type, [number](const Unit& unit) { return unit.kept(number); },
          [number](Unit& unit, const Value& value) { unit.keep(number, value); }};
}

void keep_first_values(Unit& unit, const UnitType& type, const StoredBlockRef& stored) {
  // Walks the whole table; the common eight have no first value and are passed over.
  for (std::size_t number = 0; number < type.properties.size(); ++number) {
    const PropertyInfo& property = type.properties[number];
    if (property.first_value) unit.keep(static_cast<int>(number), property.first_value(stored));
  }
}

void UnitTypeRegistry::add(UnitType type) {
  auto it = std::find_if(types_.begin(), types_.end(),
                         [&](const UnitType& t) { return t.code == type.code; });
  // A type with the same code takes over the old one's slot, so a pointer to it now sees the new
  // type. A new code is appended.
  if (it != types_.end()) {
    *it = std::move(type);
  } else {
    types_.push_back(std::move(type));
  }
}

const UnitType* UnitTypeRegistry::find(std::uint32_t code) const {
  for (const UnitType& t : types_) {
    // Returns the first type with the code; add keeps codes unique.
    if (t.code == code) return &t;
  }
  return nullptr;
}

std::vector<std::uint32_t> UnitTypeRegistry::codes() const {
  std::vector<std::uint32_t> out;
  out.reserve(types_.size());
  for (const UnitType& t : types_) out.push_back(t.code);
  return out;
}

UnitType make_unit_type(std::uint32_t code, std::string chinese_name, std::string english_name,
                        std::uint32_t flags, std::vector<PropertyRow> own_properties,
                        std::function<std::unique_ptr<Unit>(const UnitCreation&)> create) {
  UnitType type;
  type.code = code;
  type.chinese_name = std::move(chinese_name);
  type.english_name = std::move(english_name);
  type.flags = flags;
  type.properties = common_properties();
  // Sorting lets rows come in any order; the check then demands each be the next index. For
  // example, rows 9 and 8 pass, rows 8 and 10 fail at 10 with "9 comes next", and a repeated 8
  // fails at its second copy.
  std::sort(own_properties.begin(), own_properties.end(),
            [](const PropertyRow& a, const PropertyRow& b) { return a.number < b.number; });
  for (PropertyRow& row : own_properties) {
    if (row.number != static_cast<int>(type.properties.size())) {
      throw std::logic_error(type.english_name + ": property " + row.name + " is numbered " +
                             std::to_string(row.number) + ", where " + std::to_string(type.properties.size()) +
                             " comes next");
    }
    type.properties.push_back({std::move(row.name), row.value_type, true, row.writable,
                               std::move(row.get),
                               row.writable ? std::move(row.set) : PropertySetter{},
                               std::move(row.first_value)});
  }
  type.create = std::move(create);
  return type;
}

void end_on_broken_block(bool malformed) {
  // Only a malformed block ends the program; a block that was read or refused returns to the
  // caller.
  if (malformed) fatal_error(0, "载入窗口模板数据段出错!");
}

}  // namespace rt
