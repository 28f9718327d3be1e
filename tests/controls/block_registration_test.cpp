// SPDX-License-Identifier: GPL-3.0-or-later
// The stored block types and the unit types the runtime creates from them
// describe the same kinds of unit: one registered block per unit type, under
// the same code and the same Chinese and English names.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "runtime/controls/control_types.h"
#include "runtime/format/blocks/block_types.h"
#include "runtime/host/window_unit.h"

namespace controls_test {
namespace {

TEST(BlockRegistration, EveryUnitTypeHasItsBlockUnderTheSameCodeAndNames) {
  std::vector<rt::UnitType> all = {rt::window_unit_type()};
  for (auto* f : {&rt::library1_types, &rt::library2_types, &rt::library3_types, &rt::library4_types}) {
    for (auto& t : f()) all.push_back(t);
  }
  std::vector<std::uint32_t> registered;
  rt::format::AllBlockTypes::for_each([&]<class Block>() {
    const rt::format::BlockNames& names = rt::format::BlockType<Block>::kNames;
    SCOPED_TRACE(names.english);
    registered.push_back(names.code);
    auto it = std::find_if(all.begin(), all.end(), [&](const rt::UnitType& t) { return t.code == names.code; });
    ASSERT_NE(it, all.end());
    EXPECT_EQ(it->chinese_name, names.chinese);
    EXPECT_EQ(it->english_name, names.english);
  });
  for (const rt::UnitType& t : all) {
    EXPECT_EQ(std::count(registered.begin(), registered.end(), t.code), 1) << t.english_name;
  }
}

}  // namespace
}  // namespace controls_test
