// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as stored: its own controls, the extras page, the two page
// controls with their page lists, and rules that hold over all 359 records.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "runtime/format/blocks/check_box_block.h"
#include "runtime/format/blocks/combo_box_block.h"
#include "runtime/format/blocks/edit_box_block.h"
#include "runtime/format/blocks/label_block.h"
#include "runtime/format/blocks/page_control_block.h"
#include "runtime/format/blocks/simple_blocks.h"
#include "runtime/format/blocks/super_btn_block.h"
#include "tests/ui_templates/stored_windows.h"
#include "ui/assets/assets.h"
#include "ui/ids/ids.h"

namespace ui_test {
namespace {

namespace ids = ui::ids;
namespace f = rt::format;

// All tests here read the same stored main window through this lookup.
const f::WindowTemplate& main_window() { return stored_window(ids::kMainWindow); }

std::uint32_t id_of(std::string_view name) { return record_named(main_window(), name).id; }

TEST(MainWindow, ControlsBelowThePageSelector) {
  const ControlRow rows[] = {
      {"高级选择夹1", kPageControl, 15, 16, 399, 299, nullptr},
      {"标签1", kLabel, 15, 330, 146, 24, " 游戏尚未运行，不能修改。", 0, kVisible, kArrow, {{0, "hot_key_pressed"}}},
      {"超级按钮5", kSuperBtn, 183, 330, 80, 24, "使用说明", 0, kVisible, kHand, {{0, "open_instructions_window"}}},
      {"超级按钮6", kSuperBtn, 283, 330, 56, 24, "最小化", 0, kVisible, kHand, {{0, "hide_main_window"}}},
      {"超级按钮7", kSuperBtn, 358, 330, 56, 24, "退出", 0, kVisible, kHand, {{0, "confirm_exit"}}},
      {"时钟12", kTimer, 0, 0, 0, 0, nullptr, 0, kVisible, kArrow, {{0, "show_game_status"}}},
      {"时钟a", kTimer, 0, 0, 0, 0, nullptr, 0, kVisible, kArrow, {{0, "find_game_tick"}}},
  };
  // expect_control compares each row with the stored record of that name.
  for (const auto& row : rows) expect_control(main_window(), row);
  EXPECT_EQ(id_of("标签1"), 0x16012C15u);

  const auto label = f::parse_label_block(record_named(main_window(), "标签1").type_block);
  ASSERT_TRUE(label.ok());
  EXPECT_EQ(label.block.caption_colour, 0x0000FFu);
  // Colours keep red in the low byte. This value is RGB(241, 252, 235), and the caption colour
  // 0x0000FF is pure red.
  EXPECT_EQ(label.block.background_colour, 0xEBFCF1u);  // RGB(241, 252, 235)
  EXPECT_EQ(label.block.settings_a, (std::array<std::int32_t, 3>{0, 8, 1}));
  EXPECT_EQ(label.block.settings_c, (std::array<std::int32_t, 3>{1, 1, 0}));
}

TEST(MainWindow, OnlyTheInstructionsAndMinimizeButtonsPlayAClickClip) {
  // The parse result is recorded, and the block is returned even when parsing failed, so the
  // remaining expectations still report.
  auto block = [](std::string_view name) {
    const auto parsed = f::parse_super_btn_block(record_named(main_window(), name).type_block);
    EXPECT_TRUE(parsed.ok());
    return parsed.block;
  };
  const auto open = ui::assets::clip_window_open();
  const auto restore = ui::assets::clip_restore();
  EXPECT_EQ(block("超级按钮5").click_sound, std::vector<std::uint8_t>(open.begin(), open.end()));
  EXPECT_EQ(block("超级按钮6").click_sound, std::vector<std::uint8_t>(restore.begin(), restore.end()));
  EXPECT_TRUE(block("超级按钮7").click_sound.empty());
  // Every super button in the window shares its colours, the hand pointer, and the lack of an
  // enter sound or built-in sound. Only the two buttons checked above have a click clip.
  for (const auto& record : main_window().records) {
    if (record.unit_type != kSuperBtn) continue;
    SCOPED_TRACE(record.name);
    const auto b = block(record.name);
    EXPECT_EQ(b.normal, (f::SuperBtnColours{0x000080, 0xE0F1F1}));
    EXPECT_EQ(b.hover, (f::SuperBtnColours{0x0000FF, 0xE0F1F1}));
    EXPECT_EQ(b.pressed, (f::SuperBtnColours{0x000080, 0xE0F1F1}));
    EXPECT_TRUE(b.enter_sound.empty());
    EXPECT_FALSE(b.builtin_sound);
    EXPECT_EQ(record.pointer, kHand);
    if (record.name != "超级按钮5" && record.name != "超级按钮6") {
      EXPECT_TRUE(b.click_sound.empty());
    }
  }
}

TEST(ExtrasPage, ControlsMatchTheTable) {
  const std::uint32_t page = id_of("高级选择夹1");
  const std::uint32_t g1 = id_of("分组框1"), g2 = id_of("分组框2"), g3 = id_of("分组框3"), g4 = id_of("分组框4"),
                      g5 = id_of("分组框5");
  // Group boxes and both timers have the outer page control as parent. Each label, edit box,
  // button and check box has its group box as parent.
  const ControlRow rows[] = {
      {"分组框1", kGroupBox, 11, 8, 376, 57, "", page},
      {"透明标签159", kTransLabel, 1, 18, 32, 24, "金钱", g1},
      {"编辑框104", kEditBox, 42, 21, 61, 20, "", g1},
      {"超级按钮19", kSuperBtn, 113, 19, 57, 24, "读取", g1, kVisible, kHand, {{0, "read_money"}}},
      {"超级按钮20", kSuperBtn, 179, 19, 57, 24, "写入", g1, kVisible, kHand, {{0, "write_money"}}},
      {"透明标签160", kTransLabel, 256, 19, 121, 24, "提示：金钱尚未读取。", g1},
      {"分组框2", kGroupBox, 11, 79, 160, 57, "", page},
      {"选择框10", kCheckBox, 8, 16, 136, 32, "大地图不遇敌已关闭", g2, kVisible | kDisabled | kTabStop, kHand,
       {{0, "toggle_world_map_encounters"}}},
      {"分组框3", kGroupBox, 185, 79, 202, 57, "迷宫不遇敌", page},
      {"透明标签157", kTransLabel, 27, 19, 56, 24, "F1：开关", g3},
      {"透明标签158", kTransLabel, 99, 19, 80, 24, "状态：已关闭", g3},
      {"分组框4", kGroupBox, 11, 152, 202, 89, "大地图瞬移", page},
      {"透明标签161", kTransLabel, 8, 24, 86, 24, "W键：往上瞬移", g4},
      {"透明标签162", kTransLabel, 106, 24, 86, 24, "S键：往下瞬移", g4},
      {"透明标签163", kTransLabel, 8, 51, 86, 24, "A键：往左瞬移", g4},
      {"透明标签164", kTransLabel, 106, 51, 86, 24, "D键：往右瞬移", g4},
      {"分组框5", kGroupBox, 227, 153, 160, 57, "", page},
      {"透明标签165", kTransLabel, 13, 19, 134, 24, "F2：战斗立即结束", g5},
      {"时钟10", kTimer, 0, 0, 0, 0, nullptr, page, kVisible, kArrow, {{0, "world_map_encounter_tick"}}},
      {"时钟11", kTimer, 0, 0, 0, 0, nullptr, page, kVisible, kArrow, {{0, "maze_encounter_tick"}}},
  };
  // The check box alone is disabled and a tab stop; MainWindowRecords counts these flags over the
  // whole window.
  for (const auto& row : rows) expect_control(main_window(), row);
  EXPECT_EQ(id_of("选择框10"), 0x16013630u);
  EXPECT_EQ(id_of("时钟10"), 0x1601365Au);
  EXPECT_EQ(id_of("时钟11"), 0x1601366Du);
}

TEST(ExtrasPage, ColoursAlignmentsAndInitialSettings) {
  struct Caption {
    const char* name;
    std::uint32_t colour;
    std::int32_t alignment;
  };
  // Horizontal alignment is 2 only for the money caption and 1 only for the F2 caption; every
  // other caption is 0. All captions share a vertical alignment of 1.
  const Caption captions[] = {
      {"透明标签159", 0x0060C0, 2}, {"透明标签160", 0x800080, 0}, {"透明标签157", 0x000080, 0},
      {"透明标签158", 0xFF0000, 0}, {"透明标签161", 0x000080, 0}, {"透明标签162", 0x000080, 0},
      {"透明标签163", 0x000080, 0}, {"透明标签164", 0x000080, 0}, {"透明标签165", 0x000080, 1},
  };
  for (const auto& c : captions) {
    SCOPED_TRACE(c.name);
    const auto label = f::parse_trans_label_block(record_named(main_window(), c.name).type_block);
    ASSERT_TRUE(label.ok());
    EXPECT_EQ(label.block.caption_colour, c.colour);
    EXPECT_EQ(label.block.horizontal_alignment, c.alignment);
    EXPECT_EQ(label.block.vertical_alignment, 1);
  }
  const auto money = f::parse_edit_box_block(record_named(main_window(), "编辑框104").type_block);
  ASSERT_TRUE(money.ok());
  // The money box takes at most 7 characters, by the integer input rule.
  EXPECT_EQ(money.block.max_length, 7);
  EXPECT_EQ(money.block.input_rule, f::InputRule::kInteger);

  const auto world_map = f::parse_check_box_block(record_named(main_window(), "选择框10").type_block);
  ASSERT_TRUE(world_map.ok());
  EXPECT_FALSE(world_map.block.ticked);
  EXPECT_EQ(world_map.block.caption_colour, 0xFF0000u);  // RGB(0, 0, 255)

  // Only the two group boxes with captions are checked. A failed parse is not asserted here, so it
  // shows as wrong values.
  for (const char* name : {"分组框3", "分组框4"}) {
    const auto group = f::parse_group_box_block(record_named(main_window(), name).type_block);
    EXPECT_EQ(group.block.caption_colour, 0x0060C0u) << name;  // RGB(192, 96, 0)
    EXPECT_EQ(group.block.look, 1) << name;
  }
}

// A failed parse reports the parser's problem text and still returns the block.
f::PageControlBlock page_block(std::string_view name) {
  const auto parsed = f::parse_page_control_block(record_named(main_window(), name).type_block);
  EXPECT_TRUE(parsed.ok()) << parsed.problem;
  return parsed.block;
}

std::vector<std::string> captions(const f::PageControlBlock& block) {
  std::vector<std::string> out;
  for (const auto& page : block.pages) out.push_back(page.caption);
  return out;
}

TEST(PageControls, PageCaptionsKeepTheirBlanks) {
  // Captions are compared with their padding blanks. The first seven member captions have one
  // blank on each side, and the last three have none.
  EXPECT_EQ(captions(page_block("高级选择夹1")),
            (std::vector<std::string>{"         修改人物属性        ", "        修改特殊数据        "}));
  EXPECT_EQ(captions(page_block("高级选择夹2")),
            (std::vector<std::string>{" Arvel ", " Brisca ", " Corwen ", " Dalimar ", " Estrel ", " Fiorna ",
                                      " Gorrun ", "Halvety", "Ismere", "Joralin"}));
  for (const char* name : {"高级选择夹1", "高级选择夹2"}) {
    SCOPED_TRACE(name);
    const auto block = page_block(name);
    EXPECT_EQ(block.version, 7u);
    // setting_1 is 1 only on the outer page control.
    EXPECT_EQ(block.setting_1, std::string_view(name) == "高级选择夹1" ? 1 : 0);
    EXPECT_EQ(block.shown_page, 0);
    EXPECT_EQ(block.page_list_version, 3u);
    EXPECT_EQ(block.tab_font.face_name, "宋体");
    EXPECT_EQ(block.tab_font.height, -12);
    EXPECT_EQ(block.tab_font.weight, 400);
    EXPECT_EQ(block.tab_font.charset, 134);
    for (const auto& page : block.pages) {
      // Every page of both controls stores the same 23 settings.
      EXPECT_EQ(page.settings, (std::array<std::int32_t, 23>{-1, -1, -1, -1, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1,
                                                             -1, 0, 1, 1, 0, 0, 0, 0, 0}));
    }
  }
}

TEST(PageControls, PageSelectorListsEachPageEndedByZero) {
  // Page lists are ids ended by 0. The outer control's first page holds only the member page
  // control. Its second holds the extras page's five group boxes and two timers.
  const std::vector<std::uint32_t> expected = {
      id_of("高级选择夹2"), 0,
      id_of("分组框1"), id_of("分组框2"), id_of("分组框3"), id_of("分组框4"), id_of("分组框5"),
      id_of("时钟10"), id_of("时钟11"), 0};
  EXPECT_EQ(record_named(main_window(), "高级选择夹1").children, expected);
  const auto& selector2 = record_named(main_window(), "高级选择夹2");
  EXPECT_EQ(selector2.parent, id_of("高级选择夹1"));
  EXPECT_EQ(selector2.left, 11);
  EXPECT_EQ(selector2.top, 10);
  EXPECT_EQ(selector2.width, 376);
  EXPECT_EQ(selector2.height, 249);
}

TEST(PageControls, MemberSelectorListsTheThirtyThreeControlsOfEachPage) {
  const auto& children = record_named(main_window(), "高级选择夹2").children;
  // 10 pages of 33 ids plus a terminating 0, so 340 entries. Page p starts at (p − 1) × 34, and
  // its 0 sits 33 entries later.
  ASSERT_EQ(children.size(), 10u * 34u);
  for (int page = 1; page <= 10; ++page) {
    SCOPED_TRACE(page);
    const auto begin = children.begin() + (page - 1) * 34;
    EXPECT_EQ(*(begin + 33), 0u);
    const std::set<std::uint32_t> listed(begin, begin + 33);
    // A set of 33 proves that no id is listed twice on a page.
    EXPECT_EQ(listed.size(), 33u);
    const ids::MemberPageIds page_ids = ids::member_page(page);
    std::set<std::uint32_t> expected(page_ids.captions.begin(), page_ids.captions.end());
    expected.insert(page_ids.edit_boxes.begin(), page_ids.edit_boxes.end());
    expected.insert({page_ids.experience_button, page_ids.read_button, page_ids.write_button, page_ids.max_button,
                     page_ids.lock_box, page_ids.status_label, page_ids.element_caption, page_ids.element_box,
                     page_ids.lock_timer});
    EXPECT_EQ(listed, expected);
  }
}

// Only group boxes and page controls may list children. Zeros are skipped, and multisets make a
// duplicate or missing id show. For any other kind the list must be empty.
TEST(MainWindowRecords, EveryContainerListsExactlyTheControlsWhoseParentItIs) {
  const auto& window = main_window();
  for (const auto& container : window.records) {
    if (container.unit_type != kGroupBox && container.unit_type != kPageControl) {
      EXPECT_TRUE(container.children.empty()) << container.name;
      continue;
    }
    std::multiset<std::uint32_t> listed;
    for (auto id : container.children) {
      if (id != 0) listed.insert(id);
    }
    std::multiset<std::uint32_t> parented;
    for (const auto& record : window.records) {
      if (record.parent == container.id) parented.insert(record.id);
    }
    EXPECT_EQ(listed, parented) << container.name;
  }
}

// In every stored window the first record is the window's own unit, with top byte 0x06, and every
// other record has 0x16. Names must be unique only among the records after the first.
TEST(AllWindows, IdsAreUniqueAndOfTheirKind) {
  for (const auto& window : stored_segment().windows) {
    SCOPED_TRACE(testing::Message() << std::hex << window.window_id);
    EXPECT_EQ(window.window_id >> 24, 0x52u);
    EXPECT_EQ(window.class_value >> 24, 0x19u);
    std::set<std::uint32_t> seen;
    std::set<std::string> names;
    for (std::size_t i = 0; i < window.records.size(); ++i) {
      const auto& record = window.records[i];
      EXPECT_TRUE(seen.insert(record.id).second) << record.name;
      EXPECT_EQ(record.id >> 24, i == 0 ? 0x06u : 0x16u) << record.name;
      if (i > 0) {
        EXPECT_TRUE(names.insert(record.name).second) << record.name;
      }
    }
    // The window id and its unit differ by one in their low 24 bits.
    EXPECT_EQ((window.window_id & 0xFFFFFF) - (window.records[0].id & 0xFFFFFF), 1u);
  }
}

// Every control is visible. Each edit box starts empty, each check box unticked, and each combo
// box with no selection.
TEST(MainWindowRecords, InitialStateOfTheEditingControls) {
  int timers_running = 0, tab_stops = 0, disabled = 0;
  for (const auto& record : main_window().records) {
    SCOPED_TRACE(record.name);
    if (record.flags & kTabStop) ++tab_stops;
    if (record.flags & kDisabled) ++disabled;
    EXPECT_TRUE(record.flags & kVisible);
    switch (record.unit_type) {
      case kEditBox: EXPECT_EQ(caption_of(record), ""); break;
      case kCheckBox: EXPECT_FALSE(f::parse_check_box_block(record.type_block).block.ticked); break;
      case kComboBox: EXPECT_EQ(f::parse_combo_box_block(record.type_block).block.selected_index, -1); break;
      case kTimer: {
        const auto interval = f::parse_timer_block(record.type_block).block.interval_ms;
        // Only the status and game-finding timers run, every 100 ms. Every other timer has
        // interval 0 and waits to be started.
        if (record.name == "时钟12" || record.name == "时钟a") {
          EXPECT_EQ(interval, 100);
          ++timers_running;
        } else {
          EXPECT_EQ(interval, 0);
        }
        break;
      }
      default: break;
    }
  }
  EXPECT_EQ(timers_running, 2);
  EXPECT_EQ(tab_stops, 1);  // 选择框10 alone
  EXPECT_EQ(disabled, 1);   // 选择框10 alone
}

TEST(MainWindowRecords, ThreeHundredFiftyNineRecordsByKind) {
  std::map<std::uint32_t, int> by_type;
  for (const auto& record : main_window().records) ++by_type[record.unit_type];
  // The window unit, two page controls, ten pages of 33 and the extras page's 20,
  // the status line, three buttons and two running timers.
  EXPECT_EQ(by_type[kWindow], 1);
  EXPECT_EQ(by_type[kPageControl], 2);
  EXPECT_EQ(by_type[kEditBox], 10 * 12 + 1);
  EXPECT_EQ(by_type[kTransLabel], 10 * 14 + 9);
  EXPECT_EQ(by_type[kSuperBtn], 10 * 4 + 2 + 3);
  EXPECT_EQ(by_type[kComboBox], 10);
  EXPECT_EQ(by_type[kCheckBox], 10 + 1);
  EXPECT_EQ(by_type[kTimer], 10 + 2 + 2);
  EXPECT_EQ(by_type[kGroupBox], 5);
  EXPECT_EQ(by_type[kLabel], 1);
  EXPECT_EQ(main_window().records.size(), 359u);
}

}  // namespace
}  // namespace ui_test
