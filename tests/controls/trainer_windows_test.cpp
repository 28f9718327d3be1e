// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's own four windows, loaded from the embedded template segment
// with the runtime's control types: every stored control exists, lies where
// its stored coordinates say, starts as the windows describe, and raises its
// events to the bound handlers.
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "runtime/api.h"
#include "runtime/controls/edit_box_widget.h"
#include "runtime/controls/page_control_widget.h"
#include "runtime/controls/pic_btn_widget.h"
#include "runtime/controls/simple_sound.h"
#include "runtime/controls/super_btn_widget.h"
#include "runtime/controls/trans_label_widget.h"
#include "runtime/host/runtime.h"
#include "tests/controls/program_fixture.h"
#include "ui/handlers/handler_names.h"
#include "ui/ids/ids.h"
#include "ui/windows/window_template_segment.h"

namespace controls_test {
namespace {

class TrainerWindowsTest : public ProgramTest {
 protected:
  // Registers the recording sound player before start(), so any clip the template plays while
  // loading is counted too. Every name from ui::handlers::names() is passed to handler() before
  // start(), so each handler the windows bind to is known when the segment is read.
  void SetUp() override {
    ProgramTest::SetUp();
    // The trainer's SuperBtn clips must not reach a sound device here.
    rt::controls::set_simple_sound_player([this](std::span<const std::uint8_t> clip) { clips.push_back(clip.size()); });
    for (const std::string& name : ui::handlers::names()) handler(name);
    start(ui::window_template_segment());
  }
  // Empties the sound player before the base teardown, because the installed lambda captures this
  // fixture and must not be called once the fixture is gone.
  void TearDown() override {
    rt::controls::set_simple_sound_player({});
    ProgramTest::TearDown();
  }

  // Throws when no unit has the name, so a misspelt name fails the test at once. A unit whose
  // widget is not a W gives nullptr instead, which is why some tests assert on the result before
  // using it.
  template <typename W>
  W* widget_of(rt::Window& w, const char* name) {
    rt::Unit* unit = w.unit_by_name(name);
    if (unit == nullptr) throw std::runtime_error(std::string("no control ") + name);
    return dynamic_cast<W*>(unit->widget());
  }
  // Maps the widget's top left into the window widget's coordinates through every parent between
  // them. For example, a control at (4, 5) on a page that lies at (10, 20) in the window gives
  // (14, 25).
  static QPoint in_window(rt::Window& w, QWidget* widget) { return widget->mapTo(w.widget(), QPoint(0, 0)); }

  // True when any recorded call names this handler; it checks neither the order nor the arguments
  // of the calls.
  bool called(const std::string& name) const {
    return std::any_of(calls.begin(), calls.end(), [&](const Call& c) { return c.handler == name; });
  }

  // Byte size of each clip given to the sound player, in the order the clips were played.
  std::vector<std::size_t> clips;
};

// A stored record whose unit was not created is reported by the record's name, so the failing
// control is named in the output.
TEST_F(TrainerWindowsTest, EveryStoredControlOfEveryWindowIsCreated) {
  for (std::uint32_t id : {ui::ids::kStartWindow, ui::ids::kMainWindow, ui::ids::kInstructionsWindow,
                           ui::ids::kAboutWindow}) {
    rt::Window& w = load(id);
    const auto& records = rt::Runtime::instance().stored_window(id)->stored.records;
    for (const auto& record : records) EXPECT_NE(w.unit(record.id), nullptr) << record.name;
  }
}

TEST_F(TrainerWindowsTest, MemberPageControlsLieWhereTheirStoredCoordinatesSay) {
  rt::Window& w = load(ui::ids::kMainWindow);
  auto* members = widget_of<rt::controls::PageControlWidget>(w, "高级选择夹2");
  ASSERT_NE(members, nullptr);
  EXPECT_EQ(members->page_count(), 10);
  EXPECT_EQ(members->row_count(), 2);
  // With two rows of tabs, the tab band must end by y 65; the next check puts 编辑框1 at y 67 in the
  // same page control, just below it.
  EXPECT_LE(members->tab_band().bottom(), 65);

  EXPECT_EQ(in_window(w, widget_of<QWidget>(w, "超级按钮2")), QPoint(52, 235));
  EXPECT_EQ(widget_of<QWidget>(w, "编辑框1")->mapTo(members, QPoint(0, 0)), QPoint(59, 67));
  // The extras page: 编辑框104 lies in 分组框1, which lies at (11, 8) on the page.
  EXPECT_EQ(in_window(w, widget_of<QWidget>(w, "编辑框104")), QPoint(15 + 11 + 42, 16 + 8 + 21));
}

TEST_F(TrainerWindowsTest, TheMainWindowStartsAsDescribed) {
  rt::Window& w = load(ui::ids::kMainWindow);
  EXPECT_EQ(widget_of<rt::controls::PageControlWidget>(w, "高级选择夹1")->current(), 0);
  EXPECT_EQ(widget_of<rt::controls::PageControlWidget>(w, "高级选择夹2")->current(), 0);
  EXPECT_TRUE(widget_of<QWidget>(w, "超级按钮2")->isVisible());

  // Each edit box's length limit and input style must match the stored values.
  EXPECT_EQ(widget_of<rt::controls::EditBoxWidget>(w, "编辑框B")->length_limit(), 2);
  EXPECT_EQ(widget_of<rt::controls::EditBoxWidget>(w, "编辑框B")->input_style(), 5);
  EXPECT_EQ(widget_of<rt::controls::EditBoxWidget>(w, "编辑框C")->length_limit(), 8);
  EXPECT_TRUE(widget_of<rt::controls::EditBoxWidget>(w, "编辑框1")->text().isEmpty());
  // An index of -1 means no item is selected even though the list is filled; itemText(1) shows the
  // items were loaded.
  EXPECT_EQ(widget_of<QComboBox>(w, "组合框0")->currentIndex(), -1);
  EXPECT_EQ(widget_of<QComboBox>(w, "组合框0")->itemText(1), QStringLiteral(" 金"));
  EXPECT_FALSE(widget_of<QWidget>(w, "选择框10")->isEnabled());

  auto* status = widget_of<rt::controls::TransLabelWidget>(w, "透明标签A0");
  EXPECT_EQ(status->caption(), QStringLiteral("提示：数据尚未读取。"));
  // 0x0000FF is red in the 0x00BBGGRR layout that the label test also uses.
  EXPECT_EQ(status->text_colour(), 0x0000FFu);

  auto* read = widget_of<rt::controls::SuperBtnWidget>(w, "超级按钮2");
  // Colours are stored per button state, so the normal face and the hover caption are read
  // separately.
  EXPECT_EQ(read->colours(rt::controls::SuperBtnWidget::kNormal).face, 0xE0F1F1u);
  EXPECT_EQ(read->colours(rt::controls::SuperBtnWidget::kHover).caption, 0x0000FFu);
  EXPECT_EQ(read->cursor().shape(), Qt::PointingHandCursor);

  // Reads property 8 of the named control through the runtime API, looking the control up by its
  // unit id in the main window.
  const auto period = [&](const char* name) {
    return rt::get_control_property(ui::ids::kMainWindow, w.unit_by_name(name)->id(), 8).as_int();
  };
  // Two timers start with 100 and two with 0.
  EXPECT_EQ(period("时钟12"), 100);
  EXPECT_EQ(period("时钟a"), 100);
  EXPECT_EQ(period("时钟0"), 0);
  EXPECT_EQ(period("时钟10"), 0);
}

TEST_F(TrainerWindowsTest, ClicksAndHotKeysReachTheirHandlers) {
  rt::Window& w = load(ui::ids::kMainWindow);
  QTest::mouseClick(widget_of<QWidget>(w, "超级按钮2"), Qt::LeftButton);
  EXPECT_TRUE(called("read_member_stats_1"));

  auto* members = widget_of<rt::controls::PageControlWidget>(w, "高级选择夹2");
  // Page index 3 pairs with the handler suffix 4, just as page 0 and 超级按钮2 pair with
  // read_member_stats_1.
  members->select(3);
  QTest::mouseClick(widget_of<QWidget>(w, "超级按钮32"), Qt::LeftButton);
  EXPECT_TRUE(called("read_member_stats_4"));

  // 使用说明 carries the window-open clip.
  QTest::mouseClick(widget_of<QWidget>(w, "超级按钮5"), Qt::LeftButton);
  EXPECT_TRUE(called("open_instructions_window"));
  // Exactly one clip of 42576 bytes, so neither of the two earlier clicks played a sound.
  EXPECT_EQ(clips, std::vector<std::size_t>{42576});

  // Cleared so that calls.back() and the non-empty check concern only the message sent next.
  calls.clear();
  // The message goes straight to the unit, and its two arguments must come back unchanged as the
  // handler's arguments {33001, 0}.
  w.unit_by_name("标签1")->private_message(0x8075, 33001, 0);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), (Call{"hot_key_pressed", {33001, 0}}));
}

TEST_F(TrainerWindowsTest, TheStartWindowsButtonsHaveTheirPicturesAndFont) {
  rt::Window& w = load(ui::ids::kStartWindow);
  for (const char* name : {"图形按钮1", "图形按钮2", "图形按钮3", "图形按钮4"}) {
    auto* button = widget_of<rt::controls::PicBtnWidget>(w, name);
    ASSERT_NE(button, nullptr) << name;
    for (auto picture : {rt::controls::PicBtnWidget::kNormalPicture, rt::controls::PicBtnWidget::kHoverPicture,
                         rt::controls::PicBtnWidget::kPressedPicture}) {
      // The normal, hover and pressed pictures are each 119 by 28; the disabled picture is never
      // set.
      EXPECT_EQ(button->picture(picture).size(), QSize(119, 28)) << name;
    }
    EXPECT_TRUE(button->picture(rt::controls::PicBtnWidget::kDisabledPicture).isNull());
  }
  auto* close = widget_of<QPushButton>(w, "按钮1");
  EXPECT_EQ(close->font().pixelSize(), 16);
  EXPECT_EQ(close->font().weight(), QFont::Bold);

  // The click is placed at (50, 14), inside the 119 by 28 picture, rather than at the widget's
  // default point.
  QTest::mouseClick(widget_of<QWidget>(w, "图形按钮2"), Qt::LeftButton, {}, QPoint(50, 14));
  EXPECT_TRUE(called("open_about_window"));
}

}  // namespace
}  // namespace controls_test
