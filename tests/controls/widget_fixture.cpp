// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/controls/widget_fixture.h"

#include <cstdlib>

#include <QApplication>
#include <QScreen>
#include <QTest>

namespace controls_test {

void ensure_app() {
  if (QApplication::instance() != nullptr) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "control_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
}

void WidgetTest::SetUp() {
  ensure_app();
  window = std::make_unique<QWidget>();
  window->setGeometry(50, 50, 400, 300);
}

void WidgetTest::TearDown() {
  // The pointer goes to a corner where no test puts a control: the next
  // test's window opens under it, and Qt sends a control that opens under the
  // pointer an enter event but no leave when the pointer then moves away.
  if (window->isVisible()) QTest::mouseMove(window.get(), QPoint(window->width() - 1, window->height() - 1));
  window.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WidgetTest::show_window() {
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

QImage WidgetTest::screen_pixels() const {
  QCoreApplication::processEvents();
  return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace controls_test
