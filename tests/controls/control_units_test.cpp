// SPDX-License-Identifier: GPL-3.0-or-later
// The control types as the runtime creates them from window templates: their
// property tables, the stored blocks they read or refuse, properties by
// number, and the events they raise.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "runtime/api.h"
#include "runtime/controls/control_types.h"
#include "runtime/controls/edit_box_widget.h"
#include "runtime/controls/label.h"
#include "runtime/controls/look.h"
#include "runtime/controls/page_control_widget.h"
#include "runtime/controls/simple_sound.h"
#include "runtime/controls/super_btn_widget.h"
#include "runtime/format/blocks/check_box_block.h"
#include "runtime/format/blocks/combo_box_block.h"
#include "runtime/format/blocks/edit_box_block.h"
#include "runtime/format/blocks/label_block.h"
#include "runtime/format/blocks/page_control_block.h"
#include "runtime/format/blocks/simple_blocks.h"
#include "runtime/format/blocks/super_btn_block.h"
#include "runtime/unit_types.h"
#include "tests/controls/program_fixture.h"
#include "tests/support/exit_status.h"

namespace controls_test {
namespace {

using rt::Value;
namespace format = rt::format;

using rt::unit_type_code::kButton, rt::unit_type_code::kCheckBox, rt::unit_type_code::kComboBox,
    rt::unit_type_code::kEditBox, rt::unit_type_code::kGroupBox, rt::unit_type_code::kLabel,
    rt::unit_type_code::kPageControl, rt::unit_type_code::kPicBtn, rt::unit_type_code::kSuperBtn,
    rt::unit_type_code::kTimer, rt::unit_type_code::kTransLabel;

// Collects every unit type from the four library functions and finds each expected control by its
// code. The size check is needed because the lookup loop alone would not notice an extra, unlisted
// type. Each control must also raise events, and its create callable must convert to true. The
// property count is the length of its property table.
TEST(ControlTypes, TablesHaveTheirNamesFlagsAndPropertyCounts) {
  struct Expected {
    std::uint32_t code;
    const char* chinese;
    const char* english;
    std::size_t properties;
  };
  const Expected expected[] = {
      {kEditBox, "编辑框", "EditBox", 29},          {kGroupBox, "分组框", "GroupBox", 13},
      {kLabel, "标签", "Label", 29},                 {kButton, "按钮", "Button", 14},
      {kCheckBox, "选择框", "CheckBox", 21},         {kComboBox, "组合框", "ComboBox", 25},
      {kTimer, "时钟", "Timer", 9},                  {kPicBtn, "图形按钮", "PicBtn", 15},
      {kTransLabel, "透明标签", "TransLabel", 15},   {kPageControl, "高级选择夹", "PageControl", 63},
      {kSuperBtn, "超级按钮", "SuperBtn", 35},
  };
  std::vector<rt::UnitType> all;
  // The window type is left out here, unlike the registration test, so exactly the eleven controls
  // listed above must come back.
  for (auto* f : {&rt::library1_types, &rt::library2_types, &rt::library3_types, &rt::library4_types}) {
    for (auto& t : f()) all.push_back(t);
  }
  ASSERT_EQ(all.size(), std::size(expected));
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.english);
    auto it = std::find_if(all.begin(), all.end(), [&](const rt::UnitType& t) { return t.code == e.code; });
    ASSERT_NE(it, all.end());
    EXPECT_EQ(it->chinese_name, e.chinese);
    EXPECT_EQ(it->english_name, e.english);
    EXPECT_TRUE(it->raises_events());
    EXPECT_EQ(it->properties.size(), e.properties);
    EXPECT_TRUE(static_cast<bool>(it->create));
  }
}

// Pins the value type at specific positions in each control's property table; these are the same
// numbers the fixture's get and set pass as the index.
TEST(ControlTypes, ThePropertiesTheTrainerUsesHaveTheirNumbersAndTypes) {
  struct Expected {
    std::uint32_t code;
    int index;
    std::uint32_t value_type;
  };
  using namespace rt::type_code;
  const Expected expected[] = {
      {kEditBox, 8, kText},     {kEditBox, 14, kInt},      {kEditBox, 18, kInt},   {kCheckBox, 11, kText},
      {kCheckBox, 15, kInt},    {kCheckBox, 18, kLogical}, {kComboBox, 19, kInt},  {kLabel, 8, kText},
      {kLabel, 16, kInt},       {kSuperBtn, 22, kText},    {kTimer, 8, kInt},      {kTransLabel, 8, kText},
      {kTransLabel, 11, kInt},  {kEditBox, 6, kLogical},
  };
  std::vector<rt::UnitType> all;
  for (auto* f : {&rt::library1_types, &rt::library2_types, &rt::library3_types, &rt::library4_types}) {
    for (auto& t : f()) all.push_back(t);
  }
  for (const Expected& e : expected) {
    auto it = std::find_if(all.begin(), all.end(), [&](const rt::UnitType& t) { return t.code == e.code; });
    ASSERT_NE(it, all.end());
    // at() throws if a table is shorter than the index, so a missing property fails the test
    // instead of reading past the table.
    EXPECT_EQ(it->properties.at(static_cast<std::size_t>(e.index)).value_type, e.value_type)
        << it->english_name << " " << e.index;
  }
}

// Fixture helpers. unit() turns a control the runtime did not create into an exception rather than
// a null dereference. get and set go through the runtime's public property calls for window
// kWindowId, so they take the same path a program does.
class ControlUnitTest : public ProgramTest {
 protected:
  rt::Unit& unit(rt::Window& w, std::uint32_t id) {
    rt::Unit* u = w.unit(id);
    if (u == nullptr) throw std::runtime_error("control not created");
    return *u;
  }
  static Value get(std::uint32_t id, int index) { return rt::get_control_property(kWindowId, id, index); }
  static void set(std::uint32_t id, int index, const Value& v) { rt::set_control_property(kWindowId, id, index, v); }
};

// Six items, so the valid selections run from 0 to 5.
format::ComboBoxBlock element_box() {
  format::ComboBoxBlock b;
  b.text_colour = 0x000080;
  b.items = {" 无", " 金", " 木", " 水", " 火", " 土"};
  return b;
}

TEST_F(ControlUnitTest, AComboBoxOutsideItsItemsHasNoSelectionAndReadsMinusOne) {
  start({window_of({control_record(0x16000001, kComboBox, format::write_combo_box_block(element_box()))})});
  rt::Window& w = load(kWindowId);
  auto* box = dynamic_cast<QComboBox*>(unit(w, 0x16000001).widget());
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->isEditable());
  EXPECT_EQ(box->itemText(0), QStringLiteral(" 无"));
  // A freshly created box has no selection, so property 19 reads -1.
  EXPECT_EQ(get(0x16000001, 19).as_int(), -1);

  struct Case {
    std::int32_t set;
    std::int32_t read;
  };
  // 3 and 5 are valid items. 6 is one past the last item, and -5 and 1000 lie outside the list:
  // each of these clears the selection in both the property and the widget's currentIndex. The 0
  // that follows a cleared case shows that a selection can be made again.
  for (const Case c : {Case{3, 3}, Case{5, 5}, Case{6, -1}, Case{0, 0}, Case{-5, -1}, Case{1000, -1}}) {
    set(0x16000001, 19, Value::integer(c.set));
    EXPECT_EQ(get(0x16000001, 19).as_int(), c.read) << c.set;
    EXPECT_EQ(box->currentIndex(), c.read) << c.set;
  }
}

// The handler records property 18 at the moment it runs. Two clicks yielding {true, false} prove
// the checked state has already flipped before the click event reaches the handler.
TEST_F(ControlUnitTest, ACheckBoxHasChangedWhenItsClickHandlerRuns) {
  std::vector<bool> seen;
  const std::uint32_t h = handler("lock_box_changed", [&]() -> std::optional<std::int64_t> {
    seen.push_back(get(0x16000002, 18).as_logical());
    return std::nullopt;
  });
  format::CheckBoxBlock b;
  b.caption = "锁定";
  b.caption_colour = 0x0060C0;
  auto record = control_record(0x16000002, kCheckBox, format::write_check_box_block(b), {145, 181, 56, 16});
  // Event slot 0 is bound to the registered handler; the unbound controls in other tests raise
  // nothing.
  record.events = {{0, h}};
  start({window_of({record})});
  rt::Window& w = load(kWindowId);
  auto* box = dynamic_cast<QCheckBox*>(unit(w, 0x16000002).widget());
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(get(0x16000002, 18).as_logical());
  EXPECT_EQ(get(0x16000002, 11).as_text(), "锁定");
  EXPECT_EQ(get(0x16000002, 15).as_int(), 0x0060C0);

  // The click point lies inside the 56 by 16 geometry the record gives.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 8));
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 8));
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));

  set(0x16000002, 11, Value::text("锁定数据"));
  set(0x16000002, 15, Value::integer(0x008000));
  EXPECT_EQ(box->text(), QStringLiteral("锁定数据"));
  // Colour 0x008000 becomes QColor(0, 128, 0). Green sits in the middle byte, so this case cannot
  // tell the byte order apart; the edit box test below can.
  EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(0, 128, 0));
}

// The bound label answers the feedback message with its handler's return value, 7, and passes both
// message parameters, 33002 and 0, to the handler. The label without a handler answers 0. A
// message number other than kFeedbackMessage gets std::nullopt, meaning not handled.
TEST_F(ControlUnitTest, TheLabelsFeedbackMessageRaisesItsEventWithBothValues) {
  const std::uint32_t h = handler("hot_key_pressed", [] { return std::optional<std::int64_t>(7); });
  format::LabelBlock b;
  b.caption = " 游戏尚未运行，不能修改。";
  auto bound = control_record(0x16000003, kLabel, format::write_label_block(b), {15, 330, 146, 24});
  bound.events = {{0, h}};
  auto unbound = control_record(0x16000004, kLabel, format::write_label_block(b), {15, 360, 146, 24});
  start({window_of({bound, unbound})});
  rt::Window& w = load(kWindowId);

  EXPECT_EQ(unit(w, 0x16000003).private_message(rt::controls::kFeedbackMessage, 33002, 0), 7);
  EXPECT_EQ(calls, (std::vector<Call>{{"hot_key_pressed", {33002, 0}}}));
  EXPECT_EQ(unit(w, 0x16000004).private_message(rt::controls::kFeedbackMessage, 33001, 0), 0);
  EXPECT_EQ(unit(w, 0x16000003).private_message(0x8076, 1, 2), std::nullopt);

  auto* label = dynamic_cast<rt::controls::LabelWidget*>(unit(w, 0x16000003).widget());
  ASSERT_NE(label, nullptr);
  // The block sets only a caption, so this background colour is the one the label widget gets when
  // nothing else is specified.
  EXPECT_EQ(label->background_colour(), 0xEBFCF1u);
  set(0x16000003, 8, Value::text(" 游戏正在运行，可以修改。"));
  set(0x16000003, 16, Value::integer(0x008000));
  EXPECT_EQ(label->caption(), QStringLiteral(" 游戏正在运行，可以修改。"));
  EXPECT_EQ(get(0x16000003, 16).as_int(), 0x008000);
}

// max_length 4 reads back as property 14. InputRule::kShortInteger reads back as property 18,
// value 6, the same number the edit box tests use for the short style.
TEST_F(ControlUnitTest, EditBoxPropertiesByNumber) {
  format::EditBoxBlock b;
  b.max_length = 4;
  b.input_rule = format::InputRule::kShortInteger;
  b.text_colour = 0x0060C0;
  start({window_of({control_record(0x16000005, kEditBox, format::write_edit_box_block(b), {59, 67, 48, 20})})});
  rt::Window& w = load(kWindowId);
  auto* box = dynamic_cast<rt::controls::EditBoxWidget*>(unit(w, 0x16000005).widget());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(get(0x16000005, 8).as_text(), "");
  EXPECT_EQ(get(0x16000005, 14).as_int(), 4);
  EXPECT_EQ(get(0x16000005, 18).as_int(), 6);
  EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  // 0x0060C0 becomes QColor(192, 96, 0), so the stored colour keeps red in its low byte and blue
  // in its high byte.
  EXPECT_EQ(box->palette().color(QPalette::Text), QColor(192, 96, 0));

  // A value read from the game may be longer than the box takes from the keyboard.
  set(0x16000005, 8, Value::text("-12345"));
  // Text set by the program is kept whole even though it is six characters against a limit of 4.
  EXPECT_EQ(get(0x16000005, 8).as_text(), "-12345");
  set(0x16000005, 14, Value::integer(-1));
  // A negative length limit is stored as 0.
  EXPECT_EQ(get(0x16000005, 14).as_int(), 0);
  set(0x16000005, 6, Value::logical(true));
  // Setting logical property 6 to true leaves the widget disabled.
  EXPECT_FALSE(box->isEnabled());
}

// Byte 0 of each block is its version. Version 3 is refused for an edit box and version 2 for a
// trans label, while an unaltered edit box block still creates its control. Unlike a malformed
// block, a too-new version only skips that one control: load still returns a window.
TEST_F(ControlUnitTest, ABlockAboveItsHighestVersionCreatesNoControl) {
  format::EditBoxBlock newer;
  std::vector<std::uint8_t> v3 = format::write_edit_box_block(newer);
  v3[0] = 3;
  std::vector<std::uint8_t> translabel_v2 = format::write_trans_label_block({});
  translabel_v2[0] = 2;
  start({window_of({control_record(0x16000006, kEditBox, v3), control_record(0x16000008, kTransLabel, translabel_v2),
                    control_record(0x16000009, kEditBox, format::write_edit_box_block(newer))})});
  rt::Window& w = load(kWindowId);
  EXPECT_EQ(w.unit(0x16000006), nullptr);
  EXPECT_EQ(w.unit(0x16000008), nullptr);
  EXPECT_NE(w.unit(0x16000009), nullptr);
}

// A block that ends before its fields do, or whose counted fields do not fit,
// is a broken template, whatever the type: the program ends with the
// template error instead of going on without the control.
TEST_F(ControlUnitTest, ABlockCutShortOrMalformedIsTheTemplateError) {
  struct Case {
    const char* what;
    std::uint32_t type;
    std::vector<std::uint8_t> block;
  };
  std::vector<Case> cases;
  {
    std::vector<std::uint8_t> b = format::write_edit_box_block({});
    // Drops the last three bytes, so the final fields are incomplete.
    b.resize(b.size() - 3);
    cases.push_back({"edit box cut short", kEditBox, b});
  }
  {
    format::LabelBlock label;
    label.caption = "abc";
    std::vector<std::uint8_t> b = format::write_label_block(label);
    // Drops the caption's last byte, so the caption's stated length runs past the end of the
    // block.
    b.resize(b.size() - 1);
    cases.push_back({"label caption cut short", kLabel, b});
  }
  {
    std::vector<std::uint8_t> b = format::write_timer_block({});
    b.resize(6);
    cases.push_back({"timer interval cut short", kTimer, b});
  }
  {
    // A picture field whose length runs far past the block's end.
    std::vector<std::uint8_t> b = format::write_pic_btn_block({});
    // Four 4-byte fields precede the first image's length. Writing 0x7F into all four of its bytes
    // gives 0x7F7F7F7F, about 2.1 billion, in either byte order, far beyond the block.
    const std::size_t first_image = 4 + 4 + 4 + 4;
    for (std::size_t i = 0; i < 4; ++i) b.at(first_image + i) = 0x7F;
    cases.push_back({"picture button image longer than its block", kPicBtn, b});
  }
  {
    std::vector<std::uint8_t> b = format::write_super_btn_block({});
    b.resize(b.size() / 2);
    cases.push_back({"super button cut in half", kSuperBtn, b});
  }
  // A two-byte block ends inside the version field itself.
  cases.push_back({"only part of a version", kComboBox, {1, 0}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // EXPECT_EXIT runs each case in a child process, so every case starts its own program and the
    // failing load cannot disturb this one. The child must exit with kStatusOfExitMinusOne and
    // print the template error text.
    EXPECT_EXIT(
        {
          start({window_of({control_record(0x16000007, c.type, c.block)})});
          load(kWindowId);
        },
        ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne), "载入窗口模板数据段出错!");
  }
}

TEST_F(ControlUnitTest, AWindowBlockCutShortIsTheTemplateError) {
  rt::format::ControlRecord unit = window_record();
  // Halving the window's own type block must fail the same way a control's block does.
  unit.type_block.resize(unit.type_block.size() / 2);
  EXPECT_EXIT(
      {
        start({rt::format::WindowTemplate{.window_id = kWindowId, .records = {unit}}});
        load(kWindowId);
      },
      ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne), "载入窗口模板数据段出错!");
}

// A block with no bytes at all is not treated as cut short. Each of these four types creates its
// control with default values, for example a timer interval of 0 and an empty trans label caption.
TEST_F(ControlUnitTest, EmptyBlocksGiveDefaults) {
  start({window_of({control_record(0x1600000A, kTimer, {}), control_record(0x1600000B, kTransLabel, {}),
                    control_record(0x1600000C, kSuperBtn, {}), control_record(0x1600000D, kPageControl, {})})});
  rt::Window& w = load(kWindowId);
  for (std::uint32_t id : {0x1600000Au, 0x1600000Bu, 0x1600000Cu, 0x1600000Du}) EXPECT_NE(w.unit(id), nullptr);
  EXPECT_EQ(get(0x1600000A, 8).as_int(), 0);
  EXPECT_EQ(get(0x1600000B, 8).as_text(), "");
}

TEST_F(ControlUnitTest, ATimerTicksFromCreationAndFollowsItsPeriod) {
  const std::uint32_t h = handler("tick");
  format::TimerBlock b;
  b.interval_ms = 5;
  auto running = control_record(0x1600000E, kTimer, format::write_timer_block(b));
  running.events = {{0, h}};
  start({window_of({running})});
  load(kWindowId);
  EXPECT_EQ(get(0x1600000E, 8).as_int(), 5);
  // A 5 ms interval should produce two ticks well within qWaitFor's timeout, and ticking starts
  // without any call to enable the timer.
  ASSERT_TRUE(QTest::qWaitFor([&] { return calls.size() >= 2; }));
  set(0x1600000E, 8, Value::integer(-3));
  // A negative interval is stored as 0, and 0 stops the timer. Forty milliseconds, eight of the
  // old periods, pass with no new tick.
  EXPECT_EQ(get(0x1600000E, 8).as_int(), 0);
  const std::size_t stopped = calls.size();
  QTest::qWait(40);
  EXPECT_EQ(calls.size(), stopped);
  set(0x1600000E, 8, Value::integer(100));
  EXPECT_EQ(get(0x1600000E, 8).as_int(), 100);
}

TEST_F(ControlUnitTest, PageControlChildrenGoOnThePageThatListsThem) {
  format::PageControlBlock b;
  b.setting_1 = 0;
  b.shown_page = 2;
  for (const char* caption : {" one ", " two ", " three "}) {
    format::PageEntry page;
    page.caption = caption;
    b.pages.push_back(page);
  }
  auto pages = control_record(0x16000010, kPageControl, format::write_page_control_block(b), {15, 16, 376, 249});
  // Page 1 holds nothing but keeps its 0.
  pages.children = {0x16000011, 0, 0, 0x16000012, 0};
  // Each page's id list ends with a 0. So {0x16000011, 0 | 0 | 0x16000012, 0} puts 0x16000011 on
  // page 0, nothing on page 1 and 0x16000012 on page 2. The last argument of control_record names
  // the parent control.
  format::GroupBoxBlock group;
  group.caption = "迷宫不遇敌";
  auto first = control_record(0x16000011, kGroupBox, format::write_group_box_block(group), {26, 100, 100, 60},
                              0x16000010);
  first.children = {0x16000013};
  auto third = control_record(0x16000012, kTransLabel, format::write_trans_label_block({}), {26, 209, 80, 24},
                              0x16000010);
  auto in_group = control_record(0x16000013, kTransLabel, format::write_trans_label_block({}), {27, 19, 56, 24},
                                 0x16000011);
  start({window_of({pages, first, third, in_group})});
  rt::Window& w = load(kWindowId);

  auto* control = dynamic_cast<rt::controls::PageControlWidget*>(unit(w, 0x16000010).widget());
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(control->page_count(), 3);
  EXPECT_EQ(unit(w, 0x16000011).widget()->parentWidget(), control->page(0));
  EXPECT_EQ(unit(w, 0x16000012).widget()->parentWidget(), control->page(2));
  EXPECT_EQ(unit(w, 0x16000013).widget()->parentWidget(), unit(w, 0x16000011).widget());
  // A child's geometry is relative to the page control. A page adds no offset, so (26, 209) maps
  // to (26, 209) in the control.
  EXPECT_EQ(unit(w, 0x16000012).widget()->mapTo(control, QPoint(0, 0)), QPoint(26, 209));
  // Offsets add up through every parent: 15+26+27 = 68 and 16+100+19 = 135 in window coordinates.
  EXPECT_EQ(unit(w, 0x16000013).widget()->mapTo(w.widget(), QPoint(0, 0)), QPoint(15 + 26 + 27, 16 + 100 + 19));
  // The page the block names is shown at creation.
  EXPECT_EQ(control->current(), 2);
  EXPECT_TRUE(unit(w, 0x16000012).widget()->isVisible());
  // 0x16000011 sits on page 0, which is not the page shown, so it is hidden.
  EXPECT_FALSE(unit(w, 0x16000011).widget()->isVisible());
  // Property 10 is the shown page. Setting it to 0 reveals page 0, and with it the label nested in
  // the group box there.
  EXPECT_EQ(get(0x16000010, 10).as_int(), 2);
  set(0x16000010, 10, Value::integer(0));
  EXPECT_TRUE(unit(w, 0x16000013).widget()->isVisible());
}

TEST_F(ControlUnitTest, ASuperButtonPlaysItsClickClipThenRaisesItsEvent) {
  std::vector<std::string> order;
  // The test player records only the clip's size, so the order of clip and event can be checked
  // without real audio.
  rt::controls::set_simple_sound_player([&](std::span<const std::uint8_t> clip) {
    order.push_back("clip " + std::to_string(clip.size()));
  });
  const std::uint32_t h = handler("open_instructions_window", [&]() -> std::optional<std::int64_t> {
    order.push_back("event");
    return std::nullopt;
  });
  format::SuperBtnBlock b;
  b.caption = "使用说明";
  b.click_sound = std::vector<std::uint8_t>(44, 1);
  auto record = control_record(0x16000014, kSuperBtn, format::write_super_btn_block(b), {183, 330, 80, 24});
  record.events = {{0, h}};
  record.pointer = format::kPointerHand;
  start({window_of({record})});
  rt::Window& w = load(kWindowId);
  auto* button = dynamic_cast<rt::controls::SuperBtnWidget*>(unit(w, 0x16000014).widget());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(get(0x16000014, 22).as_text(), "使用说明");
  // The block leaves the hover colours unset, so this caption colour, 0x0000FF, is the widget's
  // default for the hover state.
  EXPECT_EQ(button->colours(rt::controls::SuperBtnWidget::kHover).caption, 0x0000FFu);

  QTest::mouseClick(button, Qt::LeftButton);
  // The 44-byte click sound is handed to the player before the event handler runs.
  EXPECT_EQ(order, (std::vector<std::string>{"clip 44", "event"}));

  set(0x16000014, 22, Value::text("锁定数据"));
  EXPECT_EQ(button->text(), QStringLiteral("锁定数据"));
  // Clears the player so that later tests do not call a lambda that captures this test's local
  // vector.
  rt::controls::set_simple_sound_player({});
}

// The block only sets a caption, so the font checked here comes from the block's default font. It
// has a 16-pixel bold size, Tahoma first, and a CJK family further down the list as a fallback.
TEST_F(ControlUnitTest, AButtonUsesTheFontOfItsBlock) {
  format::ButtonBlock b;
  b.caption = "X";
  start({window_of({control_record(0x16000015, kButton, format::write_button_block(b), {611, 0, 26, 26})})});
  rt::Window& w = load(kWindowId);
  auto* button = dynamic_cast<QPushButton*>(unit(w, 0x16000015).widget());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "X");
  EXPECT_EQ(button->font().pixelSize(), 16);
  EXPECT_EQ(button->font().weight(), QFont::Bold);
  EXPECT_EQ(button->font().families().front(), "Tahoma");
  EXPECT_TRUE(button->font().families().contains("WenQuanYi Micro Hei"));
}

// 20 gives 4/5 × 20 = 16 and 625 gives 500; 1 still gives at least 1. Huge values and INT_MIN,
// whose negation would overflow, all give 500. 0 gives 12.
TEST(FontFrom, StoredHeightsGiveAPixelSizeBetweenOneAnd500) {
  struct Case {
    std::int32_t height;
    int pixels;
  };
  // Positive heights are cells (four fifths of them is the character);
  // negative ones the character itself. Large stored heights, either sign,
  // are the largest size, never a wrapped-around small one.
  const Case cases[] = {{-16, 16},        {20, 16},         {1, 1},          {625, 500},
                        {536870912, 500}, {2147483647, 500}, {-2147483647 - 1, 500}, {0, 12}};
  for (const Case c : cases) {
    rt::format::LogFont f;
    f.height = c.height;
    EXPECT_EQ(rt::controls::font_from(f).pixelSize(), c.pixels) << c.height;
  }
}

// The window must really be active for the edit box to gain focus and then lose it to the button.
// Typing 300 into a byte box and clicking the button runs the focus-out clean-up first, so the
// handler reads 255 rather than 300.
TEST_F(ControlUnitTest, ClickingAButtonCleansTheEditedNumberUpBeforeItsHandlerReadsIt) {
  std::vector<std::string> seen;
  const std::uint32_t h = handler("write_member_stats", [&]() -> std::optional<std::int64_t> {
    seen.push_back(get(0x16000019, 8).as_text());
    return std::nullopt;
  });
  format::EditBoxBlock level;
  level.max_length = 3;
  level.input_rule = format::InputRule::kByte;
  auto button = control_record(0x1600001A, kSuperBtn, format::write_super_btn_block({}), {148, 209, 80, 24});
  button.events = {{0, h}};
  start({window_of({control_record(0x16000019, kEditBox, format::write_edit_box_block(level), {58, 151, 48, 20}),
                    button})});
  rt::Window& w = load(kWindowId);
  QWidget* top = w.widget();
  top->show();
  top->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(top));

  QWidget* box = unit(w, 0x16000019).widget();
  QTest::mouseClick(box, Qt::LeftButton);
  ASSERT_TRUE(box->hasFocus());
  QTest::keyClicks(box, "300");
  QTest::mouseClick(unit(w, 0x1600001A).widget(), Qt::LeftButton);
  EXPECT_EQ(seen, std::vector<std::string>{"255"});
}

TEST_F(ControlUnitTest, TransLabelCaptionAndColourByNumber) {
  format::TransLabelBlock b;
  b.caption = "状态：已关闭";
  b.caption_colour = 0xFF0000;
  start({window_of({control_record(0x1600001B, kTransLabel, format::write_trans_label_block(b))})});
  load(kWindowId);
  EXPECT_EQ(get(0x1600001B, 8).as_text(), "状态：已关闭");
  EXPECT_EQ(get(0x1600001B, 11).as_int(), 0xFF0000);
  set(0x1600001B, 8, Value::text("状态：已开启"));
  set(0x1600001B, 11, Value::integer(0x008000));
  set(0x1600001B, 12, Value::integer(5));
  EXPECT_EQ(get(0x1600001B, 8).as_text(), "状态：已开启");
  EXPECT_EQ(get(0x1600001B, 11).as_int(), 0x008000);
  // The 5 written to property 12 reads back as 2, not as given.
  EXPECT_EQ(get(0x1600001B, 12).as_int(), 2);
}

TEST_F(ControlUnitTest, APressOnAGroupBoxOrLabelDragsTheWindowAndOneOnAButtonDoesNot) {
  format::GroupBoxBlock group;
  group.caption = "大地图瞬移";
  start({window_of({control_record(0x16000016, kGroupBox, format::write_group_box_block(group), {10, 10, 200, 90}),
                    control_record(0x16000017, kLabel, format::write_label_block({}), {10, 120, 146, 24}),
                    control_record(0x16000018, kSuperBtn, format::write_super_btn_block({}), {10, 160, 80, 24})})});
  rt::Window& w = load(kWindowId);
  QWidget* top = w.widget();
  top->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(top));

  // Presses at (5, 5) and moves to (25, 15), a shift of (20, 10). processEvents lets the window
  // move settle before its position is read. Each drag is measured from the window's position at
  // its own start.
  auto drag = [&](std::uint32_t id) {
    QWidget* source = unit(w, id).widget();
    const QPoint start_at = top->pos();
    QTest::mousePress(source, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(source, QPoint(25, 15));
    QTest::mouseRelease(source, Qt::LeftButton, {}, QPoint(25, 15));
    QCoreApplication::processEvents();
    return top->pos() - start_at;
  };
  EXPECT_EQ(drag(0x16000016), QPoint(20, 10));
  EXPECT_EQ(drag(0x16000017), QPoint(20, 10));
  // A press on the super button leaves the window where it was.
  EXPECT_EQ(drag(0x16000018), QPoint(0, 0));
}

}  // namespace
}  // namespace controls_test
