// SPDX-License-Identifier: GPL-3.0-or-later
// Clicks on a tray icon shown by a real XEmbed tray host (trayer) on Xvfb,
// made with xdotool, and the notifications the window gets from them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QSystemTrayIcon>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/qt/tray_icon.h"
#include "tests/support/x_session.h"
#include "tests/tray/tray_pointer.h"

namespace rt::tray {
namespace {

using testx::process_events;

class TrayerClicks : public ::testing::Test {
 protected:
  void SetUp() override {
    // A missing tool fails the test, naming its package: a skip would pass.
    const std::string missing = testx::missing_tray_tools();
    ASSERT_TRUE(missing.empty()) << missing;
    ASSERT_TRUE(server_.start()) << server_.error();
    setenv("DISPLAY", server_.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    ASSERT_TRUE(testx::start_tray_host(trayer_, server_.display()));
    static int argc = 1;
    static char name[] = "trayer_test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    ASSERT_TRUE(testx::wait_until([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, process_events))
        << "trayer did not become the tray";

    owner_ = std::make_unique<QObject>();
    icon_ = new TrayIcon(owner_.get(), [this](TrayMouse m) { heard_.push_back(m); });
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    icon_->show(QIcon(QPixmap::fromImage(picture)), "Veldaran3多功能修改器");
    std::string error;
    ASSERT_TRUE(testx::point_at_tray_icon(server_.display(), &error)) << error;
  }

  void TearDown() override {
    owner_.reset();
    app_.reset();
    trayer_.stop();
  }

  std::vector<TrayMouse> clicks(const std::vector<std::string>& xdotool_args, std::size_t expected) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), xdotool_args.begin(), xdotool_args.end());
    EXPECT_EQ(testx::run_while(argv, server_.display(), process_events), 0);
    testx::wait_until([&] { return heard_.size() >= expected; }, process_events);
    // Let anything that would come after the expected notifications arrive too:
    // a round trip to the server after the clicks flushes their events to us.
    testx::run_while({"xdotool", "getmouselocation"}, server_.display(), process_events);
    for (int i = 0; i < 5; ++i) process_events();
    return heard_;
  }

  testx::Xvfb server_;
  testx::Child trayer_;
  std::unique_ptr<QApplication> app_;
  std::unique_ptr<QObject> owner_;
  TrayIcon* icon_ = nullptr;
  std::vector<TrayMouse> heard_;
};

TEST_F(TrayerClicks, ALeftClickGivesOneLeftButtonUp) {
  EXPECT_EQ(clicks({"click", "1"}, 1), std::vector<TrayMouse>{TrayMouse::LeftButtonUp});
}

TEST_F(TrayerClicks, ADoubleClickGivesUpDoubleClickUp) {
  EXPECT_EQ(clicks({"click", "--repeat", "2", "--delay", "60", "1"}, 3),
            (std::vector<TrayMouse>{TrayMouse::LeftButtonUp, TrayMouse::LeftButtonDoubleClick,
                                    TrayMouse::LeftButtonUp}));
}

TEST_F(TrayerClicks, ARightClickGivesOneRightButtonUp) {
  EXPECT_EQ(clicks({"click", "3"}, 1), std::vector<TrayMouse>{TrayMouse::RightButtonUp});
}

}  // namespace
}  // namespace rt::tray
