// SPDX-License-Identifier: GPL-3.0-or-later
// The ten member pages as stored: page 1 in full, the naming and id rules of
// every page, and the handlers bound on pages 4 and 10.
#include <gtest/gtest.h>

#include "runtime/format/blocks/check_box_block.h"
#include "runtime/format/blocks/combo_box_block.h"
#include "runtime/format/blocks/edit_box_block.h"
#include "runtime/format/blocks/simple_blocks.h"
#include "tests/ui_templates/stored_windows.h"
#include "ui/ids/ids.h"

namespace ui_test {
namespace {

namespace f = rt::format;

// Each call looks the main window up again by id; `stored_window` returns a reference into the
// segment that `stored_segment` keeps in a function-local static, so the reference stays valid and
// the segment is read only once.
const f::WindowTemplate& main_window() { return stored_window(ui::ids::kMainWindow); }
// This record's id is the parent that every page-1 row below expects.
// `HandlerIdsNameTheRightControls` also requires `kMemberSelector` to reach the record of this
// name.
std::uint32_t selector() { return record_named(main_window(), "高级选择夹2").id; }

// The 33 rows hold every page-1 control, in id order except for the buttons. Rows that give no
// flags, pointer or events take `kVisible`, `kArrow` and no bindings from the `ControlRow`
// defaults.
TEST(MemberPageOne, ControlsMatchTheTable) {
  const std::uint32_t s = selector();
  // A caption of "" requires an empty caption or edit-box content. The nullptr given for 组合框0 and
  // 时钟0 requires `caption_of` to return nothing, which holds because it has no case for those unit
  // types. The timer's zero geometry is never compared.
  const ControlRow rows[] = {
      {"透明标签1", kTransLabel, 18, 65, 32, 24, "体力", s},
      {"编辑框1", kEditBox, 59, 67, 48, 20, "", s},
      {"透明标签2", kTransLabel, 104, 65, 14, 24, "/", s},
      {"编辑框2", kEditBox, 122, 67, 48, 20, "", s},
      {"透明标签3", kTransLabel, 194, 65, 32, 24, "真气", s},
      {"编辑框3", kEditBox, 235, 67, 48, 20, "", s},
      {"透明标签4", kTransLabel, 280, 65, 14, 24, "/", s},
      {"编辑框4", kEditBox, 298, 67, 48, 20, "", s},
      {"透明标签5", kTransLabel, 18, 93, 32, 24, "精元", s},
      {"编辑框5", kEditBox, 59, 95, 48, 20, "", s},
      {"透明标签6", kTransLabel, 136, 93, 32, 24, "力道", s},
      {"编辑框6", kEditBox, 177, 95, 48, 20, "", s},
      {"透明标签7", kTransLabel, 257, 93, 32, 24, "内力", s},
      {"编辑框7", kEditBox, 298, 95, 48, 20, "", s},
      {"透明标签8", kTransLabel, 18, 121, 32, 24, "强壮", s},
      {"编辑框8", kEditBox, 59, 123, 48, 20, "", s},
      {"透明标签9", kTransLabel, 136, 121, 32, 24, "护劲", s},
      {"编辑框9", kEditBox, 177, 123, 48, 20, "", s},
      {"透明标签10", kTransLabel, 257, 121, 32, 24, "速度", s},
      {"编辑框A", kEditBox, 298, 123, 48, 20, "", s},
      {"透明标签11", kTransLabel, 17, 149, 32, 24, "等级", s},
      {"编辑框B", kEditBox, 58, 151, 48, 20, "", s},
      {"透明标签12", kTransLabel, 136, 149, 32, 24, "经验", s},
      {"编辑框C", kEditBox, 177, 151, 61, 20, "", s},
      {"超级按钮1", kSuperBtn, 266, 151, 80, 20, "写入经验值", s, kVisible, kHand, {{0, "write_member_experience_1"}}},
      {"透明标签13", kTransLabel, 17, 177, 32, 24, "属性", s},
      {"组合框0", kComboBox, 58, 179, 48, 20, nullptr, s},
      {"选择框0", kCheckBox, 145, 181, 56, 16, "锁定", s, kVisible, kHand, {{0, "lock_box_changed_member_1"}}},
      {"透明标签A0", kTransLabel, 226, 177, 124, 24, "提示：数据尚未读取。", s},
      {"超级按钮2", kSuperBtn, 26, 209, 80, 24, "读取数据", s, kVisible, kHand, {{0, "read_member_stats_1"}}},
      {"超级按钮3", kSuperBtn, 148, 209, 80, 24, "写入数据", s, kVisible, kHand, {{0, "write_member_stats_1"}}},
      {"超级按钮4", kSuperBtn, 266, 209, 80, 24, "数值全满", s, kVisible, kHand, {{0, "fill_member_max_1"}}},
      {"时钟0", kTimer, 0, 0, 0, 0, nullptr, s, kVisible, kArrow, {{0, "lock_tick_member_1"}}},
  };
  // `expect_control` traces each row by name, so a failure points at the control that differs.
  for (const auto& row : rows) expect_control(main_window(), row);
}

TEST(MemberPageOne, EditBoxLimitsAndInputRules) {
  // Gives each box the length limit and input rule it must store; the settings checked after these
  // are shared by all twelve.
  struct Box {
    const char* name;
    std::int32_t max_length;
    f::InputRule rule;
  };
  // 编辑框B is the only kByte box, with two characters, and 编辑框C the only kInteger box, with eight.
  // The other ten are kShortInteger with a limit of 3 or 4.
  const Box boxes[] = {
      {"编辑框1", 4, f::InputRule::kShortInteger}, {"编辑框2", 4, f::InputRule::kShortInteger},
      {"编辑框3", 3, f::InputRule::kShortInteger}, {"编辑框4", 3, f::InputRule::kShortInteger},
      {"编辑框5", 4, f::InputRule::kShortInteger}, {"编辑框6", 3, f::InputRule::kShortInteger},
      {"编辑框7", 3, f::InputRule::kShortInteger}, {"编辑框8", 3, f::InputRule::kShortInteger},
      {"编辑框9", 3, f::InputRule::kShortInteger}, {"编辑框A", 3, f::InputRule::kShortInteger},
      {"编辑框B", 2, f::InputRule::kByte},         {"编辑框C", 8, f::InputRule::kInteger},
  };
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.name);
    const auto parsed = f::parse_edit_box_block(record_named(main_window(), box.name).type_block);
    // This stops the test at the first box whose block fails to parse and prints the reader's
    // problem text, instead of comparing the fields of a block that was never read.
    ASSERT_TRUE(parsed.ok()) << parsed.problem;
    EXPECT_EQ(parsed.block.max_length, box.max_length);
    EXPECT_EQ(parsed.block.input_rule, box.rule);
    EXPECT_EQ(parsed.block.border, 1);
    EXPECT_EQ(parsed.block.alignment, 1);
    EXPECT_EQ(parsed.block.text_colour, 0x0060C0u);        // RGB(192, 96, 0)
    EXPECT_EQ(parsed.block.background_colour, 0xFFFFFFu);
    EXPECT_FALSE(parsed.block.multi_line);
  }
}

TEST(MemberPageOne, CaptionsElementBoxLockBoxAndTimer) {
  // Numbers 1 to 12 are the twelve field captions; 13 is the element caption beside the combo box.
  // All thirteen share colour and alignment. `ok()` is not asserted here, so a parse failure shows
  // up only as mismatched fields.
  for (int i = 1; i <= 13; ++i) {
    const auto label = f::parse_trans_label_block(record_named(main_window(), "透明标签" + std::to_string(i)).type_block);
    EXPECT_EQ(label.block.caption_colour, 0x0060C0u) << i;
    EXPECT_EQ(label.block.horizontal_alignment, 2) << i;  // right
    EXPECT_EQ(label.block.vertical_alignment, 1) << i;
  }
  // The status label is the one label that differs, with its own colour and horizontal alignment
  // 0.
  const auto status = f::parse_trans_label_block(record_named(main_window(), "透明标签A0").type_block);
  EXPECT_EQ(status.block.caption_colour, 0x0000FFu);
  EXPECT_EQ(status.block.horizontal_alignment, 0);

  const auto element = f::parse_combo_box_block(record_named(main_window(), "组合框0").type_block);
  ASSERT_TRUE(element.ok());
  // The items are compared exactly as stored, including the leading space on each of the six
  // entries.
  EXPECT_EQ(element.block.items, (std::vector<std::string>{" 无", " 金", " 木", " 水", " 火", " 土"}));
  EXPECT_EQ(element.block.style, f::ComboStyle::kDropDownList);
  EXPECT_EQ(element.block.selected_index, -1);
  EXPECT_EQ(element.block.text_colour, 0x000080u);  // RGB(128, 0, 0)
  EXPECT_EQ(element.block.background_colour, 0xFFFFFFu);

  // The lock box must be stored unticked, with the same caption colour as the field captions.
  const auto lock = f::parse_check_box_block(record_named(main_window(), "选择框0").type_block);
  ASSERT_TRUE(lock.ok());
  EXPECT_FALSE(lock.block.ticked);
  EXPECT_EQ(lock.block.caption_colour, 0x0060C0u);

  // The timer is stored with interval 0.
  const auto timer = f::parse_timer_block(record_named(main_window(), "时钟0").type_block);
  EXPECT_EQ(timer.block.interval_ms, 0);
}

// The ids of page p as the handlers address them: thirty ids upward from
// 0x16012C1F + 30 (p - 1); after the 24 captions and boxes page 1 orders its
// buttons differently from the other pages.
std::vector<std::string> id_order(int page) {
  // `k` is the page number minus one and names the lock box, status label, combo box and timer of
  // every page. `digit` is empty on page 1 only: page 1's boxes are 编辑框1…C and page 4's are
  // 编辑框31…3C.
  const std::string k = std::to_string(page - 1);
  const std::string digit = page == 1 ? "" : k;
  // Holds one suffix character per field index 0 to 11.
  const char* boxes = "123456789ABC";
  std::vector<std::string> names;
  // Captions are numbered 13(p−1)+i+1, so page 4 runs from 透明标签40 to 透明标签51. The thirteenth, 13p,
  // is the element caption; it lies outside this id run and is left out.
  for (int i = 0; i < 12; ++i) {
    names.push_back("透明标签" + std::to_string(13 * (page - 1) + i + 1));
    names.push_back("编辑框" + digit + boxes[i]);
  }
  const std::string button = "超级按钮" + digit;
  // Page 1 continues with buttons 1, 3, 2, 4, then the lock box and the status label: 24 + 6 = 30
  // names.
  if (page == 1) {
    for (const char* tail : {"1", "3", "2", "4"}) names.push_back(button + tail);
    names.push_back("选择框0");
    names.push_back("透明标签A0");
  } else {
    names.push_back(button + "1");
    names.push_back("选择框" + k);
    names.push_back("透明标签A" + k);
    for (const char* tail : {"2", "3", "4"}) names.push_back(button + tail);
  }
  return names;
}

// Page p's ids must be consecutive from 0x16012C1F + 30(p−1). For example, page 2 starts at
// 0x16012C1F + 0x1E = 0x16012C3D.
TEST(MemberPages, ThirtyIdsPerPageInTheStatedOrder) {
  for (int page = 1; page <= 10; ++page) {
    SCOPED_TRACE(page);
    const auto names = id_order(page);
    // This assertion keeps the indexing below within the 30 names.
    ASSERT_EQ(names.size(), 30u);
    for (std::uint32_t i = 0; i < 30; ++i) {
      EXPECT_EQ(record_named(main_window(), names[i]).id, 0x16012C1Fu + 30u * static_cast<std::uint32_t>(page - 1) + i)
          << names[i];
    }
  }
  // These spot checks do not depend on `id_order`. 透明标签A0 is index 29 of page 1 (0x16012C1F + 29 =
  // 0x16012C3C). 透明标签14 and 超级按钮14 are the first and last ids of page 2.
  EXPECT_EQ(record_named(main_window(), "透明标签A0").id, 0x16012C3Cu);
  EXPECT_EQ(record_named(main_window(), "透明标签14").id, 0x16012C3Du);
  EXPECT_EQ(record_named(main_window(), "超级按钮14").id, 0x16012C3Du + 29u);
}

// Combo boxes, element captions and timers lie outside the 30-id runs. The combo ids step by 2
// from 0x1601314E, and each caption id is one below its combo's. The timer ids follow no step and
// are listed one by one.
TEST(MemberPages, ComboBoxCaptionAndTimerIds) {
  struct Row {
    const char* combo;
    std::uint32_t combo_id;
    const char* caption;
    std::uint32_t caption_id;
    const char* timer;
    std::uint32_t timer_id;
  };
  const Row rows[] = {
      {"组合框0", 0x1601314E, "透明标签13", 0x1601314D, "时钟0", 0x16012DF8},
      {"组合框1", 0x16013150, "透明标签26", 0x1601314F, "时钟1", 0x16012E70},
      {"组合框2", 0x16013152, "透明标签39", 0x16013151, "时钟2", 0x16012F11},
      {"组合框3", 0x16013154, "透明标签52", 0x16013153, "时钟3", 0x16012F9D},
      {"组合框4", 0x16013156, "透明标签65", 0x16013155, "时钟4", 0x1601300F},
      {"组合框5", 0x16013158, "透明标签78", 0x16013157, "时钟5", 0x16013093},
      {"组合框6", 0x1601315A, "透明标签91", 0x16013159, "时钟6", 0x16013115},
      {"组合框7", 0x1601315C, "透明标签104", 0x1601315B, "时钟7", 0x160131A7},
      {"组合框8", 0x1601315E, "透明标签117", 0x1601315D, "时钟8", 0x16013226},
      {"组合框9", 0x16013160, "透明标签130", 0x1601315F, "时钟9", 0x160132AB},
  };
  // Each row checks the combo id, the element caption's id and its caption text 属性, and the timer
  // id.
  for (const auto& row : rows) {
    EXPECT_EQ(record_named(main_window(), row.combo).id, row.combo_id) << row.combo;
    EXPECT_EQ(record_named(main_window(), row.caption).id, row.caption_id) << row.caption;
    EXPECT_EQ(caption_of(record_named(main_window(), row.caption)), "属性") << row.caption;
    EXPECT_EQ(record_named(main_window(), row.timer).id, row.timer_id) << row.timer;
  }
}

TEST(MemberPages, HandlersOfPagesFourAndTen) {
  struct Row {
    const char* name;
    const char* handler;
  };
  // Control names on page 4 carry digit 3 and on page 10 digit 9, while the handler names end in
  // the page number itself, 4 and 10.
  const Row rows[] = {
      {"超级按钮31", "write_member_experience_4"}, {"超级按钮32", "read_member_stats_4"},
      {"超级按钮33", "write_member_stats_4"},      {"超级按钮34", "fill_member_max_4"},
      {"选择框3", "lock_box_changed_member_4"},    {"时钟3", "lock_tick_member_4"},
      {"超级按钮91", "write_member_experience_10"}, {"超级按钮92", "read_member_stats_10"},
      {"超级按钮93", "write_member_stats_10"},      {"超级按钮94", "fill_member_max_10"},
      {"选择框9", "lock_box_changed_member_10"},    {"时钟9", "lock_tick_member_10"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(bindings_of(record_named(main_window(), row.name)), (Bindings{{0, row.handler}})) << row.name;
  }
  // Names of pages 4 and 10 that carry no handler.
  for (const char* name : {"编辑框31", "编辑框3C", "透明标签40", "透明标签52", "组合框3", "透明标签A3", "编辑框91",
                           "编辑框9C", "透明标签118", "透明标签130", "组合框9", "透明标签A9"}) {
    // The list covers the first and last box of each page, the first field caption (13(p−1)+1),
    // the element caption (13p), the combo box and the status label; none may carry an event.
    EXPECT_TRUE(record_named(main_window(), name).events.empty()) << name;
  }
}

// The ids the handlers use name the controls they mean to reach.
TEST(MemberPages, HandlerIdsNameTheRightControls) {
  const auto& window = main_window();
  const char* boxes = "123456789ABC";
  for (int page = 1; page <= 10; ++page) {
    SCOPED_TRACE(page);
    // These are the ids the handlers use. Each is resolved back to a record and its name compared,
    // and `record_with_id` fails and throws on an id that matches no control.
    const ui::ids::MemberPageIds ids = ui::ids::member_page(page);
    const std::string k = std::to_string(page - 1);
    const std::string digit = page == 1 ? "" : k;
    for (int i = 0; i < 12; ++i) {
      EXPECT_EQ(record_with_id(window, ids.edit_boxes[i]).name, "编辑框" + digit + boxes[i]);
      EXPECT_EQ(record_with_id(window, ids.captions[i]).name, "透明标签" + std::to_string(13 * (page - 1) + i + 1));
    }
    // Whatever `id_order` lists for page 1, the roles map by suffix on every page: 1 experience, 2
    // read, 3 write, 4 fill to maximum.
    EXPECT_EQ(record_with_id(window, ids.experience_button).name, "超级按钮" + digit + "1");
    EXPECT_EQ(record_with_id(window, ids.read_button).name, "超级按钮" + digit + "2");
    EXPECT_EQ(record_with_id(window, ids.write_button).name, "超级按钮" + digit + "3");
    EXPECT_EQ(record_with_id(window, ids.max_button).name, "超级按钮" + digit + "4");
    EXPECT_EQ(record_with_id(window, ids.lock_box).name, "选择框" + k);
    EXPECT_EQ(record_with_id(window, ids.status_label).name, "透明标签A" + k);
    EXPECT_EQ(record_with_id(window, ids.element_box).name, "组合框" + k);
    // The element caption is 透明标签13p, for example 透明标签13 on page 1 and 透明标签130 on page 10.
    EXPECT_EQ(record_with_id(window, ids.element_caption).name, "透明标签" + std::to_string(13 * page));
    EXPECT_EQ(record_with_id(window, ids.lock_timer).name, "时钟" + k);
  }
  struct Named {
    std::uint32_t id;
    const char* name;
  };
  // These window-level ids, for status, selectors, money, map switching and timers, must also
  // reach the controls of the given names.
  const Named others[] = {
      {ui::ids::kGameStatusLabel, "标签1"},     {ui::ids::kPageSelector, "高级选择夹1"},
      {ui::ids::kMemberSelector, "高级选择夹2"}, {ui::ids::kInstructionsButton, "超级按钮5"},
      {ui::ids::kMinimizeButton, "超级按钮6"},   {ui::ids::kExitButton, "超级按钮7"},
      {ui::ids::kGameStatusTimer, "时钟12"},     {ui::ids::kFindGameTimer, "时钟a"},
      {ui::ids::kMoneyEditBox, "编辑框104"},     {ui::ids::kMoneyStatusLabel, "透明标签160"},
      {ui::ids::kReadMoneyButton, "超级按钮19"}, {ui::ids::kWriteMoneyButton, "超级按钮20"},
      {ui::ids::kWorldMapSwitch, "选择框10"},    {ui::ids::kMazeStatusLabel, "透明标签158"},
      {ui::ids::kWorldMapTimer, "时钟10"},       {ui::ids::kMazeTimer, "时钟11"},
  };
  for (const auto& other : others) EXPECT_EQ(record_with_id(window, other.id).name, other.name);
}

// Pages differ in names, ids and handlers, and in the status label's width;
// nothing else about a control differs from page 1.
TEST(MemberPages, EveryPageRepeatsPageOne) {
  // These are the expected status-label widths, indexed by page − 1. Page 1's width is checked
  // after the loop.
  const std::int32_t widths[] = {124, 126, 124, 126, 128, 128, 126, 126, 126, 126};
  // Both orders put the 24 captions and boxes first and button 1 at index 24. The first 25 names
  // therefore pair up by position across pages.
  const auto first = id_order(1);
  for (int page = 2; page <= 10; ++page) {
    SCOPED_TRACE(page);
    const auto names = id_order(page);
    // id_order lists page 1's buttons as 1, 3, 2, 4; the others as 1, lock, status, 2, 3, 4.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int i = 0; i < 25; ++i) pairs.emplace_back(first[i], names[i]);
    const std::string k = std::to_string(page - 1);
    // From index 25 the orders diverge, so the remaining page-1 controls are paired by name. The
    // combo box, timer and element caption are not in `id_order` at all. The status label is left
    // out because its width differs by page.
    pairs.push_back({"超级按钮2", "超级按钮" + k + "2"});
    pairs.push_back({"超级按钮3", "超级按钮" + k + "3"});
    pairs.push_back({"超级按钮4", "超级按钮" + k + "4"});
    pairs.push_back({"选择框0", "选择框" + k});
    pairs.push_back({"组合框0", "组合框" + k});
    pairs.push_back({"时钟0", "时钟" + k});
    pairs.push_back({"透明标签13", "透明标签" + std::to_string(13 * page)});
    for (const auto& [one, other] : pairs) {
      const auto& a = record_named(main_window(), one);
      const auto& b = record_named(main_window(), other);
      EXPECT_EQ(a.unit_type, b.unit_type) << other;
      EXPECT_EQ(std::tie(a.left, a.top, a.width, a.height, a.flags, a.pointer),
                std::tie(b.left, b.top, b.width, b.height, b.flags, b.pointer)) << other;
      // Equal block bytes also cover the caption and every type-specific setting.
      EXPECT_EQ(a.type_block, b.type_block) << other;
      EXPECT_EQ(a.parent, b.parent) << other;
      // The event counts must match before `front()` is called on `b`.
      ASSERT_EQ(a.events.size(), b.events.size()) << other;
      if (!a.events.empty()) {
        // Only the first binding is checked. Its handler name must end, after the last underscore,
        // with the page number: for example, "fill_member_max_4" gives "4" on page 4.
        const auto handler = bindings_of(b).front().second;
        EXPECT_EQ(handler.substr(handler.rfind('_') + 1), std::to_string(page)) << other;
      }
    }
    // Apart from its width, each page's status label must show the same text as page 1's.
    const auto& status = record_named(main_window(), "透明标签A" + k);
    EXPECT_EQ(status.width, widths[page - 1]);
    EXPECT_EQ(caption_of(status), "提示：数据尚未读取。");
  }
  EXPECT_EQ(record_named(main_window(), "透明标签A0").width, widths[0]);
}

}  // namespace
}  // namespace ui_test
