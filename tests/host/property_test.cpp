// SPDX-License-Identifier: GPL-3.0-or-later
// Property access by number and the window commands' checks.
#include <QWidget>

#include "runtime/api.h"
#include "runtime/host/window.h"
#include "runtime/host/window_unit.h"
#include "tests/host/host_fixture.h"
#include "tests/support/exit_status.h"

namespace host_test {
namespace {

// kWin is loaded by SetUp and holds both its own window unit and the probe; kOther is stored as a
// template but never loaded, so the fatal-access test has a known window that is not live.
constexpr std::uint32_t kWin = 0x52010001, kWinUnit = 0x06010000;
constexpr std::uint32_t kOther = 0x52020002, kOtherUnit = 0x06020001;
constexpr std::uint32_t kProbe = 0x16000001;

class PropertyTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    program.windows.push_back(
        window_template(kWin, {window_record(kWinUnit, plain_window_block()), probe_record(kProbe)}));
    program.windows.push_back(window_template(kOther, {window_record(kOtherUnit, plain_window_block())}));
    start(program);
    // Every test relies on kWin being loaded, and the ASSERT stops the test here before
    // probe_widget could look up a window that is not there.
    ASSERT_TRUE(rt::Runtime::instance().load_window(kWin));
  }
  // Neither lookup is checked, so call this only while kWin is loaded and holds kProbe, never
  // after the window is destroyed.
  QWidget* probe_widget() { return rt::Runtime::instance().loaded_window(kWin)->unit(kProbe)->widget(); }
};

TEST_F(PropertyTest, GeometryIsClampedAndAppliedAtOnce) {
  // Indices 0 to 3 are checked against the widget's x, y, width and height. Positions clamp to
  // -32627..32627 and sizes to 0..32627, so x 40000 gives 32627, x -40000 gives -32627 and width
  // -1 gives 0, while in-range values like -5 or 77 pass unchanged.
  const struct {
    int index;
    std::int32_t set;
    std::int32_t expected;
  } cases[] = {
      {0, 40000, 32627}, {0, -40000, -32627}, {0, -5, -5},  {1, 32628, 32627}, {1, -32628, -32627},
      {2, -1, 0},        {2, 40000, 32627},   {2, 77, 77},  {3, -100, 0},      {3, 32627, 32627},
  };
  for (const auto& c : cases) {
    rt::set_control_property(kWin, kProbe, c.index, rt::Value::integer(c.set));
    EXPECT_EQ(rt::get_control_property(kWin, kProbe, c.index).as_int(), c.expected) << c.index << " " << c.set;
    // The native geometry is read right after the set, which shows the clamped value already
    // reached the widget.
    const QRect g = probe_widget()->geometry();
    const int native[] = {g.x(), g.y(), g.width(), g.height()};
    EXPECT_EQ(native[c.index], c.expected) << "native widget, property " << c.index;
  }
}

TEST_F(PropertyTest, VisibleDisabledTagAndCursor) {
  // Property 5 is visibility and 6 is disabled, so true on 6 must leave the widget not enabled;
  // each value is checked on the widget and read back through the runtime.
  rt::set_control_property(kWin, kProbe, 5, rt::Value::logical(false));
  EXPECT_TRUE(probe_widget()->isHidden());
  EXPECT_FALSE(rt::get_control_property(kWin, kProbe, 5).as_logical());
  rt::set_control_property(kWin, kProbe, 6, rt::Value::logical(true));
  EXPECT_FALSE(probe_widget()->isEnabled());
  EXPECT_TRUE(rt::get_control_property(kWin, kProbe, 6).as_logical());
  rt::set_control_property(kWin, kProbe, 4, rt::Value::text("标记"));
  EXPECT_EQ(rt::get_control_property(kWin, kProbe, 4).as_text(), "标记");
  rt::set_control_property(kWin, kProbe, 7, rt::Value::integer(0x7F89));
  EXPECT_EQ(probe_widget()->cursor().shape(), Qt::PointingHandCursor);

  // The window's own visible property hides and shows the window.
  rt::set_control_property(kWin, kWinUnit, 5, rt::Value::logical(false));
  EXPECT_FALSE(rt::Runtime::instance().loaded_window(kWin)->widget()->isVisible());
  rt::set_control_property(kWin, kWinUnit, 5, rt::Value::logical(true));
  EXPECT_TRUE(rt::Runtime::instance().loaded_window(kWin)->widget()->isVisible());
}

TEST_F(PropertyTest, WindowTitleIsItsOwnProperty) {
  // The title starts as the template's text and is a separate property from the class name, which
  // answers with a fixed text.
  EXPECT_EQ(rt::get_control_property(kWin, kWinUnit, rt::kWindowTitle).as_text(), "test window");
  rt::set_control_property(kWin, kWinUnit, rt::kWindowTitle, rt::Value::text("新标题"));
  EXPECT_EQ(rt::Runtime::instance().loaded_window(kWin)->widget()->windowTitle().toStdString(), "新标题");
  EXPECT_EQ(rt::get_control_property(kWin, kWinUnit, rt::kWindowClassName).as_text(), "WTWindow");
}

TEST_F(PropertyTest, HandlesNameLiveUnitsOnly) {
  // A handle is requested by window, unit and unit type, and the window and the probe must get
  // distinct non-zero handles.
  const std::int32_t window = rt::get_window_handle({kWin, kWinUnit, rt::kWindowUnitType});
  const std::int32_t probe = rt::get_window_handle({kWin, kProbe, kProbeType});
  EXPECT_NE(window, 0);
  EXPECT_NE(window, probe);
  auto& runtime = rt::Runtime::instance();
  EXPECT_EQ(runtime.unit_by_handle(probe), runtime.loaded_window(kWin)->unit(kProbe));
  // Once the window is destroyed, neither handle resolves to a unit any more.
  runtime.destroy_window(*runtime.loaded_window(kWin), true);
  EXPECT_EQ(runtime.unit_by_handle(probe), nullptr);
  EXPECT_EQ(runtime.unit_by_handle(window), nullptr);
}

TEST_F(PropertyTest, AccessToWhatIsNotLoadedIsFatal) {
  // Each expectation runs in a child process that must end with the status of exit(-1) and print
  // exactly this prefix and its reason, since the pattern is anchored at both ends.
  const std::string prefix = "^错误\n运行时出错!\r\n\r\n错误信息：";
  EXPECT_EXIT(rt::get_control_property(kOther, kOtherUnit, 0), ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne),
              prefix + "未载入欲访问窗口组件所在的窗口\r\n$");
  EXPECT_EXIT(rt::set_control_property(kOther, kOtherUnit, 5, rt::Value::logical(true)),
              ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne), prefix + "未载入欲访问窗口组件所在的窗口\r\n$");
  EXPECT_EXIT(rt::get_window_handle({kOther, kOtherUnit, rt::kWindowUnitType}), ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne),
              prefix + "指定窗口或窗口组件不存在或尚未载入\r\n$");
  // kWin is loaded, but 0x16555555 is not one of its units, so this request is fatal as well.
  EXPECT_EXIT(rt::get_window_handle({kWin, 0x16555555, kProbeType}), ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne),
              prefix + "指定窗口或窗口组件不存在或尚未载入\r\n$");
  EXPECT_EXIT(rt::destroy_window({kOther, kOtherUnit, rt::kWindowUnitType}), ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne),
              prefix + "指定窗口或窗口组件不存在或尚未载入\r\n$");
  // The window's native window went away behind the runtime's back: the
  // common properties still answer, the type's own ones are refused.
  EXPECT_EXIT(
      {
        delete rt::Runtime::instance().loaded_window(kWin)->widget();
        static_cast<void>(rt::get_control_property(kWin, kProbe, 0));
        rt::get_control_property(kWin, kProbe, 8);
      },
      ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne), prefix + "指定窗口尚未载入\r\n$");
}

}  // namespace
}  // namespace host_test
