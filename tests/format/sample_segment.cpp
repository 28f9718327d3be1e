// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/format/sample_segment.h"

#include "runtime/format/blocks/check_box_block.h"
#include "runtime/format/blocks/combo_box_block.h"
#include "runtime/format/blocks/edit_box_block.h"
#include "runtime/format/blocks/label_block.h"
#include "runtime/format/blocks/page_control_block.h"
#include "runtime/format/blocks/simple_blocks.h"
#include "runtime/format/blocks/super_btn_block.h"
#include "runtime/format/blocks/window_block.h"
#include "runtime/unit_types.h"

namespace rt::format::samples {
namespace {

namespace code = rt::unit_type_code;

// Every record starts with the rectangle 10, 20, 80 × 24. Callers override fields afterwards where
// a case needs it, as the window unit and the transparent label do.
ControlRecord control(std::uint32_t id, std::uint32_t type, std::string name, std::uint32_t parent,
                      std::vector<std::uint8_t> block) {
  ControlRecord r;
  r.id = id;
  r.unit_type = type;
  r.name = std::move(name);
  r.left = 10;
  r.top = 20;
  r.width = 80;
  r.height = 24;
  r.parent = parent;
  r.type_block = std::move(block);
  return r;
}

// The window unit is each window's first record. Its parent is 0, and it binds event 0 to routine
// 0x120 and event 9 to routine 0x140.
ControlRecord window_unit(std::uint32_t id, const std::string& title) {
  WindowBlock w;
  w.picture_mode = PictureMode::kStretched;
  w.title = title;
  w.background_picture = {'B', 'M', 1, 2, 3};
  w.icon = {0, 0, 1, 0};
  ControlRecord r = control(id, code::kWindow, "", 0, write_window_block(w));
  r.left = 50;
  r.top = 50;
  r.width = 429;
  r.height = 404;
  r.events = {{0, 0x120}, {9, 0x140}};
  return r;
}

WindowTemplate first_window() {
  WindowTemplate t;
  t.window_id = kWindowA;
  // A non-zero reserved value makes a reader or writer that drops or zeroes this field fail the
  // round trip.
  t.reserved = 0xFFFFFFFF;
  t.class_value = 0x19000102;
  t.records.push_back(window_unit(0x06000100, "Veldaran3全功能修改器"));

  PageControlBlock pages;
  pages.pages = {PageEntry{"  修改人物属性  "}, PageEntry{" 空页 "}};
  // The page control's parent is 0, which puts it directly on the window; the label and the group
  // box name kPages as their parent.
  ControlRecord page_control = control(kPages, code::kPageControl, "高级选择夹1", 0, write_page_control_block(pages));
  // Page 1 holds the label and the group box; page 2 is empty but keeps its 0.
  page_control.children = {0x16000112, kGroup, 0, 0};
  t.records.push_back(page_control);

  LabelBlock label;
  label.caption = " 游戏尚未运行，不能修改。";
  ControlRecord l = control(0x16000112, code::kLabel, "标签1", kPages, write_label_block(label));
  l.events = {{0, 0x200}};
  t.records.push_back(l);

  GroupBoxBlock group;
  group.caption = "迷宫不遇敌";
  ControlRecord g = control(kGroup, code::kGroupBox, "分组框1", kPages, write_group_box_block(group));
  g.children = {0x16000113, 0x16000114};
  t.records.push_back(g);

  EditBoxBlock edit;
  edit.max_length = 7;
  edit.input_rule = InputRule::kInteger;
  t.records.push_back(control(0x16000113, code::kEditBox, "编辑框104", kGroup, write_edit_box_block(edit)));

  ControlRecord timer = control(0x16000114, code::kTimer, "时钟a", kGroup, {});  // empty block: stopped
  // Event 0 is bound to 0xFFFFFFFF, the value segment_test checks as kNoRoutine on this last
  // record of the first window.
  timer.events = {{0, 0xFFFFFFFF}};
  // Flags 0 gives one record with every flag cleared.
  timer.flags = 0;
  t.records.push_back(timer);
  return t;
}

// Unlike the first window, this one has a name and a comment, and its window unit has an empty
// title.
WindowTemplate second_window() {
  WindowTemplate t;
  t.window_id = kWindowB;
  t.class_value = 0x19000202;
  t.name = "关于";
  t.comment = "a comment";
  t.records.push_back(window_unit(0x06000200, ""));

  SuperBtnBlock button;
  button.caption = "确定";
  button.click_sound = {'R', 'I', 'F', 'F'};
  // The super button carries a pointer, flags, a tag and a comment, so those optional record
  // fields are exercised on a non-window record.
  ControlRecord b = control(0x16000201, code::kSuperBtn, "超级按钮1", 0, write_super_btn_block(button));
  b.pointer = kPointerHand;
  b.flags = kFlagVisible | kFlagTabStop;
  b.events = {{0, 0x300}};
  b.tag = "标记";
  b.comment = "注释";
  t.records.push_back(b);

  PicBtnBlock pic;
  // Only images 0 and 2 are filled, so empty entries sit in between and at the end.
  pic.images[0] = {'B', 'M', 0};
  pic.images[2] = {'B', 'M', 2};
  t.records.push_back(control(0x16000202, code::kPicBtn, "图形按钮1", 0, write_pic_btn_block(pic)));

  ComboBoxBlock combo;
  combo.items = {" 无", " 金", " 木"};
  ControlRecord c = control(0x16000203, code::kComboBox, "组合框0", 0, write_combo_box_block(combo));
  // Combines the visible and disabled flags in one record.
  c.flags = kFlagVisible | kFlagDisabled;
  t.records.push_back(c);

  CheckBoxBlock check;
  check.caption = "锁定";
  t.records.push_back(control(0x16000204, code::kCheckBox, "选择框0", 0, write_check_box_block(check)));

  ButtonBlock close;
  close.caption = "X";
  t.records.push_back(control(0x16000205, code::kButton, "按钮1", 0, write_button_block(close)));

  TransLabelBlock trans;
  trans.caption = "〔Quorvane〕by：Tavisk";
  ControlRecord tl = control(0x16000206, code::kTransLabel, "透明标签1", 0, write_trans_label_block(trans));
  // A negative left position checks that coordinates survive as signed values.
  tl.left = -5;
  t.records.push_back(tl);

  TimerBlock timer;
  timer.interval_ms = 100;
  // This timer has an interval block, unlike the first window's timer, whose block is empty.
  t.records.push_back(control(0x16000207, code::kTimer, "时钟12", 0, write_timer_block(timer)));
  return t;
}

}  // namespace

// The windows are in the order A then B; the tests use windows[0] for the first window.
Segment sample_segment() {
  Segment s;
  s.windows = {first_window(), second_window()};
  return s;
}

}  // namespace rt::format::samples
