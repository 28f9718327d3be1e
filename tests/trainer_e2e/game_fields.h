// SPDX-License-Identifier: GPL-3.0-or-later
// The member fields as the game names them, and which party slot each member
// page edits, written out here independently of the trainer's own tables.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <initializer_list>
#include <vector>

#include "tests/support/trainer_fixture.h"

namespace trainer_test {

// The eleven statistics in the order of a page's boxes.
inline constexpr std::array<std::string_view, 11> kStatistics = {
    "stamina", "stamina_max", "qi", "qi_max", "essence", "force", "inner_power", "sturdiness", "guard", "speed", "level"};
// What "max" puts in each of those boxes.
inline constexpr std::array<std::int32_t, 11> kMaxima = {9999, 9999, 999, 999, 9999, 999, 999, 999, 999, 999, 99};

// Pages 1 to 9 edit slots 0 to 8; page 10 edits slot 10. Slot 9 has no page.
constexpr int slot_of_page(int page) { return page == 10 ? 10 : page - 1; }

// "3 stamina": the game's name of a slot's value.
inline std::string field_of(int slot, std::string_view field) {
  return std::to_string(slot) + " " + std::string(field);
}

// The report keys of the given fields of a slot.
inline std::vector<std::string> keys_of(int slot, std::initializer_list<std::string_view> fields) {
  std::vector<std::string> keys;
  for (std::string_view field : fields) keys.push_back(slot_key(slot, field));
  return keys;
}

// Whether exactly the given keys changed between two reports.
inline ::testing::AssertionResult only_changed(const Report& before, const Report& after,
                                               std::vector<std::string> expected) {
  std::vector<std::string> changed;
  for (const auto& [name, value] : after) {
    const auto old = before.find(name);
    if (old == before.end() || old->second != value) changed.push_back(name);
  }
  std::sort(expected.begin(), expected.end());
  std::sort(changed.begin(), changed.end());
  if (changed == expected) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "changed:";
  for (const std::string& line : differences(before, after)) failure << "\n  " << line;
  failure << "\nexpected to change:";
  for (const std::string& name : expected) failure << " " << name;
  return failure;
}

}  // namespace trainer_test
