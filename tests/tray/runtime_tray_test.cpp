// SPDX-License-Identifier: GPL-3.0-or-later
// set_tray_icon on the runtime's own windows under a real tray host (trayer):
// clicks reach the window as its event 9 with 1, 2 and 3; the icon is added,
// changed and removed; the tip is cut.
#include <gtest/gtest.h>

#include <utility>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QSystemTrayIcon>

#include "runtime/api.h"
#include "runtime/host/window.h"
#include "tests/hotkeys/labelled_window.h"
#include "tests/support/x_session.h"
#include "tests/tray/tray_pointer.h"
#include "tests/support/exit_status.h"

namespace hotkey_test {
namespace {

using testx::icon_file;
using testx::process_events;

// One X server and one tray host for the process: the runtime's application
// object lives as long as the process.
struct Desktop {
  testx::Xvfb server;
  testx::Child trayer;
  bool ready = false;
};
Desktop& desktop() {
  static Desktop d;
  static const bool started = [] {
    if (!d.server.start()) return false;
    if (!testx::start_tray_host(d.trayer, d.server.display())) return false;
    setenv("DISPLAY", d.server.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    host_test::ensure_app();
    return testx::wait_until([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, process_events);
  }();
  d.ready = started;
  return d;
}

class RuntimeTray : public ::testing::Test {
 protected:
  void SetUp() override {
    // A missing tool fails the test, naming its package: a skip would pass.
    const std::string missing = testx::missing_tray_tools();
    ASSERT_TRUE(missing.empty()) << missing;
    ASSERT_TRUE(desktop().ready) << "no X server with a tray: " << desktop().server.error();
    host_test::log().clear();
    window_.load();
  }
  void TearDown() override {
    rt::Runtime::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The window's icon, if it shows one.
  QSystemTrayIcon* shown_icon() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rt::Window* w = rt::Runtime::instance().loaded_window(kWindowId);
    const auto icons = w->widget()->findChildren<QSystemTrayIcon*>();
    return icons.isEmpty() ? nullptr : icons.front();
  }

  std::string click(const std::vector<std::string>& xdotool_args, const std::string& expected_log) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), xdotool_args.begin(), xdotool_args.end());
    EXPECT_EQ(testx::run_while(argv, desktop().server.display(), process_events), 0);
    testx::wait_until([&] { return host_test::joined_log() == expected_log; }, process_events);
    // A round trip after the clicks, so that anything more would show too.
    testx::run_while({"xdotool", "getmouselocation"}, desktop().server.display(), process_events);
    for (int i = 0; i < 5; ++i) process_events();
    return host_test::joined_log();
  }

  LabelledWindow window_;
};

TEST_F(RuntimeTray, ClicksReachTheWindowAsEvent9) {
  rt::set_tray_icon(window_.window(), icon_file(), rt::Value::text("Veldaran3多功能修改器"));
  std::string error;
  ASSERT_TRUE(testx::point_at_tray_icon(desktop().server.display(), &error)) << error;
  EXPECT_EQ(click({"click", "1"}, "tray 1"), "tray 1");
  // A right click (another button: no double click with the left one).
  EXPECT_EQ(click({"click", "3"}, "tray 1,tray 3"), "tray 1,tray 3");
}

TEST_F(RuntimeTray, ADoubleClickReachesTheWindowAs1Then2Then1) {
  rt::set_tray_icon(window_.window(), icon_file(), rt::Value::text("tip"));
  std::string error;
  ASSERT_TRUE(testx::point_at_tray_icon(desktop().server.display(), &error)) << error;
  EXPECT_EQ(click({"click", "--repeat", "2", "--delay", "60", "1"}, "tray 1,tray 2,tray 1"),
            "tray 1,tray 2,tray 1");
}

TEST_F(RuntimeTray, TheIconIsAddedChangedAndRemoved) {
  const rt::Value none = rt::Value::byte_set({});
  const rt::Value not_an_icon = rt::Value::text("no icon");
  // No icon shown and none given: nothing happens.
  rt::set_tray_icon(window_.window(), none, rt::Value::text("tip"));
  EXPECT_EQ(shown_icon(), nullptr);

  const std::string long_tip = "Veldaran3多功能修改器" + std::string(70, '.');
  rt::set_tray_icon(window_.window(), icon_file(), rt::Value::text(long_tip));
  QSystemTrayIcon* icon = shown_icon();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->isVisible());
  EXPECT_EQ(icon->toolTip(), QString::fromStdString(long_tip).left(62));

  // Changed in place, the tip with it; a tip left out is empty.
  rt::set_tray_icon(window_.window(), icon_file(), rt::Value());
  EXPECT_EQ(shown_icon(), icon);
  EXPECT_EQ(icon->toolTip(), QString());

  // Bytes that are no icon remove it, like no bytes at all.
  rt::set_tray_icon(window_.window(), not_an_icon, rt::Value::text("tip"));
  EXPECT_EQ(shown_icon(), nullptr);
  rt::set_tray_icon(window_.window(), icon_file(), rt::Value::text("again"));
  ASSERT_NE(shown_icon(), nullptr);
  rt::set_tray_icon(window_.window(), none, rt::Value::text("tip"));
  EXPECT_EQ(shown_icon(), nullptr);
}

TEST_F(RuntimeTray, TheIconGoesWithItsWindow) {
  rt::set_tray_icon(window_.window(), icon_file(), rt::Value::text("tip"));
  QPointer<QSystemTrayIcon> icon = shown_icon();
  ASSERT_FALSE(icon.isNull());
  rt::destroy_window(window_.window(), true);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(icon.isNull());
}

TEST_F(RuntimeTray, AWindowThatIsNotLoadedIsAFatalError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(rt::set_tray_icon({0x52000099, 0x06000099, 0x10001}, icon_file(), rt::Value::text("tip")),
              ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne), "指定窗口或窗口组件不存在或尚未载入");
}

}  // namespace
}  // namespace hotkey_test
