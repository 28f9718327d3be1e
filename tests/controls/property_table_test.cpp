// SPDX-License-Identifier: GPL-3.0-or-later
// The property tables of the unit types: how rows become a type's table, and
// what every property of every type reads and keeps in a created control.
#include <stdexcept>

#include "runtime/api.h"
#include "runtime/unit_types.h"
#include "runtime/format/blocks/check_box_block.h"
#include "runtime/format/blocks/combo_box_block.h"
#include "runtime/format/blocks/edit_box_block.h"
#include "runtime/format/blocks/label_block.h"
#include "runtime/format/blocks/page_control_block.h"
#include "runtime/format/blocks/simple_blocks.h"
#include "runtime/format/blocks/super_btn_block.h"
#include "runtime/host/unit_type.h"
#include "tests/controls/program_fixture.h"

namespace controls_test {
namespace {

using rt::Value;
namespace format = rt::format;
namespace code = rt::unit_type_code;

std::vector<rt::PropertyRow> rows_numbered(std::initializer_list<int> numbers) {
  std::vector<rt::PropertyRow> rows;
  for (int n : numbers) rows.push_back(rt::kept(n, "P" + std::to_string(n), rt::type_code::kInt));
  return rows;
}

TEST(PropertyTables, RowsMustNumberOnFromTheCommonEightWithoutAGapOrARepeat) {
  auto make = [](std::initializer_list<int> numbers) {
    return rt::make_unit_type(0x00090001, "测试", "Test", rt::kTypeRaisesEvents, rows_numbered(numbers), {});
  };
  // Rows may be listed in any order; each lands at its own number.
  const rt::UnitType type = make({10, 8, 9});
  ASSERT_EQ(type.properties.size(), 11u);
  EXPECT_EQ(type.properties[8].name, "P8");
  EXPECT_EQ(type.properties[10].name, "P10");
  EXPECT_EQ(type.properties[rt::property::kTag].name, "Tag");

  for (const auto& wrong : {std::vector<int>{8, 10}, std::vector<int>{8, 8, 9}, std::vector<int>{7, 8},
                            std::vector<int>{9}}) {
    std::vector<rt::PropertyRow> rows;
    for (int n : wrong) rows.push_back(rt::kept(n, "P", rt::type_code::kInt));
    EXPECT_THROW(rt::make_unit_type(0x00090001, "测试", "Test", 0, std::move(rows), {}), std::logic_error)
        << wrong.size() << " rows from " << wrong.front();
  }
}

class PropertyTableTest : public ProgramTest {
 protected:
  static Value get(std::uint32_t id, int index) { return rt::get_control_property(kWindowId, id, index); }
  static void set(std::uint32_t id, int index, const Value& v) { rt::set_control_property(kWindowId, id, index, v); }

  // One control of every type, each from its stored block as the writers
  // make it, and their window. Ids: 0x16000001 on, in this order.
  rt::Window& load_every_type() {
    format::ComboBoxBlock combo;
    combo.items = {"a", "b"};
    format::PageControlBlock pages;
    pages.pages.resize(2);
    const std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> blocks = {
        {code::kEditBox, format::write_edit_box_block({})},
        {code::kGroupBox, format::write_group_box_block({})},
        {code::kLabel, format::write_label_block({})},
        {code::kButton, format::write_button_block({})},
        {code::kCheckBox, format::write_check_box_block({})},
        {code::kComboBox, format::write_combo_box_block(combo)},
        {code::kTimer, format::write_timer_block({})},
        {code::kPicBtn, format::write_pic_btn_block({})},
        {code::kTransLabel, format::write_trans_label_block({})},
        {code::kPageControl, format::write_page_control_block(pages)},
        {code::kSuperBtn, format::write_super_btn_block({})},
    };
    std::vector<format::ControlRecord> records;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      records.push_back(control_record(kFirst + static_cast<std::uint32_t>(i), blocks[i].first, blocks[i].second));
    }
    start({window_of(records)});
    return load(kWindowId);
  }

  static constexpr std::uint32_t kFirst = 0x16000001;
  static constexpr std::uint32_t kTypes = 11;
};

// A row whose reading, or whose value kept from the block, is of another
// type than its table names hands the program a value it does not expect.
TEST_F(PropertyTableTest, EveryPropertyOfEveryTypeReadsAsTheTypeItsTableNames) {
  rt::Window& w = load_every_type();
  std::vector<rt::Unit*> units{&w.window_unit()};
  for (std::uint32_t i = 0; i < kTypes; ++i) units.push_back(w.unit(kFirst + i));
  for (rt::Unit* unit : units) {
    ASSERT_NE(unit, nullptr);
    const std::uint32_t id = unit == &w.window_unit() ? 0 : unit->id();
    const auto& table = unit->type().properties;
    for (std::size_t i = 0; i < table.size(); ++i) {
      EXPECT_EQ(get(id, static_cast<int>(i)).type(), table[i].value_type)
          << unit->type().english_name << " " << table[i].name << " (" << i << ")";
    }
    // Numbers the table does not have read as no value and take none.
    for (int outside : {-1, static_cast<int>(table.size())}) {
      set(id, outside, Value::integer(5));
      EXPECT_TRUE(get(id, outside).is_missing()) << unit->type().english_name << " " << outside;
    }
  }
}

// Kept values belong to each control, not to its type; read-only properties
// ignore what is set.
TEST_F(PropertyTableTest, KeptValuesAreEachControlsOwnAndReadOnlyOnesIgnoreSetting) {
  format::LabelBlock first;
  first.text_1 = "first source";
  format::LabelBlock second;
  second.text_1 = "second source";
  format::ComboBoxBlock combo;
  combo.items = {"a", "b", "c"};
  start({window_of({control_record(0x16000020, code::kLabel, format::write_label_block(first)),
                    control_record(0x16000021, code::kLabel, format::write_label_block(second)),
                    control_record(0x16000022, code::kComboBox, format::write_combo_box_block(combo))})});
  load(kWindowId);
  namespace label = rt::property::label;
  EXPECT_EQ(get(0x16000020, label::kDataSource).as_text(), "first source");
  EXPECT_EQ(get(0x16000021, label::kDataSource).as_text(), "second source");
  set(0x16000020, label::kDataSource, Value::text("changed"));
  set(0x16000021, label::kGradient, Value::integer(3));
  EXPECT_EQ(get(0x16000020, label::kDataSource).as_text(), "changed");
  EXPECT_EQ(get(0x16000021, label::kDataSource).as_text(), "second source");
  EXPECT_EQ(get(0x16000021, label::kGradient).as_int(), 3);
  EXPECT_EQ(get(0x16000020, label::kGradient).as_int(), 0);

  namespace combo_box = rt::property::combo_box;
  set(0x16000022, combo_box::kItemCount, Value::integer(9));
  EXPECT_EQ(get(0x16000022, combo_box::kItemCount).as_int(), 3);
  set(0, rt::property::window::kClassName, Value::text("Other"));
  EXPECT_EQ(get(0, rt::property::window::kClassName).as_text(), "WTWindow");
}

}  // namespace
}  // namespace controls_test
