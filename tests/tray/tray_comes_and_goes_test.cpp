// SPDX-License-Identifier: GPL-3.0-or-later
// A tray that is not there when the window's icon is made, comes later and
// goes away again: the window hidden to it comes back each time, and while no
// tray is there the icon does not keep asking the display for one.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <QSystemTrayIcon>
#include <QWidget>

#include <utility>

#include "runtime/api.h"
#include "runtime/host/window.h"
#include "runtime/qt/tray_icon.h"
#include "tests/hotkeys/labelled_window.h"
#include "tests/support/x_session.h"
#include "tests/tray/tray_pointer.h"

namespace hotkey_test {
namespace {

using testx::icon_file;
using testx::process_events;

// The number of the last request this program sent to the display: the
// difference between two readings is how many requests were sent between them.
unsigned last_request() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11->connection();
  const unsigned sequence = xcb_no_operation(connection).sequence;
  xcb_flush(connection);
  return sequence;
}

testx::Xvfb& server() { return process_x_server(); }

class TrayComesAndGoes : public ::testing::Test {
 protected:
  void SetUp() override {
    // A missing tool fails the test, naming its package: a skip would pass.
    for (const auto& [tool, package] : {std::pair{"Xvfb", "xvfb"}, std::pair{"trayer", "trayer"}}) {
      if (!testx::have_program(tool)) {
        FAIL() << tool << " is not installed (package " << package << "; tools/setup.sh installs it)";
      }
    }
    const testx::Xvfb& xvfb = server();
    ASSERT_NE(qApp, nullptr) << "no X server: " << xvfb.error();
    window_.load();
  }
  void TearDown() override {
    rt::Runtime::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    trayer_.stop();
  }

  QWidget* widget() { return rt::Runtime::instance().loaded_window(kWindowId)->widget(); }
  rt::tray::TrayIcon* icon() {
    const auto icons = widget()->findChildren<rt::tray::TrayIcon*>();
    return icons.isEmpty() ? nullptr : icons.front();
  }

  bool start_tray() {
    return trayer_.start({"trayer", "--edge", "top", "--align", "left", "--widthtype", "pixel", "--width", "120",
                          "--heighttype", "pixel", "--height", "32"},
                         testx::on_display(server().display())) &&
           testx::wait_until([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, process_events);
  }

  // Runs the event loop for about `ms` milliseconds.
  static void keep_running(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) process_events();
  }

  testx::Child trayer_;
  LabelledWindow window_;
};

TEST_F(TrayComesAndGoes, AWindowHiddenToALaterTrayComesBackWhenItGoesEachTime) {
  widget()->show();
  rt::set_tray_icon(window_.window(), icon_file(), rt::Value::text("tip"));
  ASSERT_NE(icon(), nullptr);
  ASSERT_FALSE(rt::tray_available());

  // No tray: the icon asks the display nothing while time passes (asking
  // every 250 ms would be several requests in a second and a half). The
  // window's own requests after it was shown are over first.
  keep_running(500);
  const unsigned before = last_request();
  keep_running(1500);
  EXPECT_LE(last_request() - before, 2u) << "the display was asked for a tray while none was there";

  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(start_tray()) << "trayer did not become the tray";
    // Hidden as the program hides a window to the tray: only after asking
    // whether there is one.
    ASSERT_TRUE(rt::tray_available());
    widget()->hide();
    ASSERT_TRUE(widget()->isHidden());
    trayer_.stop();
    EXPECT_TRUE(testx::wait_until([&] { return !widget()->isHidden(); }, process_events))
        << "the tray went away and the window stayed hidden";
  }
}

// A tray there when the icon is made is watched from the start: the window
// comes back without anyone asking for the tray first.
TEST_F(TrayComesAndGoes, ATrayThereFromTheStartIsWatched) {
  ASSERT_TRUE(start_tray()) << "trayer did not become the tray";
  rt::set_tray_icon(window_.window(), icon_file(), rt::Value::text("tip"));
  ASSERT_NE(icon(), nullptr);
  widget()->hide();
  trayer_.stop();
  EXPECT_TRUE(testx::wait_until([&] { return !widget()->isHidden(); }, process_events))
      << "the tray went away and the window stayed hidden";
}

}  // namespace
}  // namespace hotkey_test
