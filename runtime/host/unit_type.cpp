// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/host/unit_type.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "runtime/fatal/fatal.h"
#include "runtime/format/segment.h"
#include "runtime/values/value.h"

namespace rt {

std::span<const std::uint8_t> UnitCreation::type_block() const {
  return stored_type_block.empty() ? std::span<const std::uint8_t>(record.type_block) : stored_type_block;
}

std::vector<PropertyInfo> common_properties() {
  return {
      {"Left", type_code::kInt},      {"Top", type_code::kInt},
      {"Width", type_code::kInt},     {"Height", type_code::kInt},
      {"Tag", type_code::kText},      {"Visible", type_code::kLogical},
      {"Disabled", type_code::kLogical}, {"MousePointer", type_code::kInt},
  };
}

void UnitTypeRegistry::add(UnitType type) {
  auto it = std::find_if(types_.begin(), types_.end(),
                         [&](const UnitType& t) { return t.code == type.code; });
  if (it != types_.end()) {
    *it = std::move(type);
  } else {
    types_.push_back(std::move(type));
  }
}

const UnitType* UnitTypeRegistry::find(std::uint32_t code) const {
  for (const UnitType& t : types_) {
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
                        std::uint32_t flags, std::vector<PropertyInfo> own_properties,
                        std::function<std::unique_ptr<Unit>(const UnitCreation&)> create) {
  UnitType type;
  type.code = code;
  type.chinese_name = std::move(chinese_name);
  type.english_name = std::move(english_name);
  type.flags = flags;
  type.properties = common_properties();
  type.properties.insert(type.properties.end(), std::make_move_iterator(own_properties.begin()),
                         std::make_move_iterator(own_properties.end()));
  type.create = std::move(create);
  return type;
}

void end_on_broken_block(bool malformed) {
  if (malformed) fatal_error(0, "载入窗口模板数据段出错!");
}

}  // namespace rt
