// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime error box as the user sees it, and its text for the usual cases.
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include "runtime/fatal/fatal.h"
#include "runtime/host/error_box.h"
#include "tests/host/host_fixture.h"
#include "tests/support/exit_status.h"

namespace host_test {
namespace {

class ErrorBoxTest : public HostTest {};

// Shows the real box (no echo), reports what it shows and closes it.
[[noreturn]] void fail_with_real_box(int number, const char* message) {
  // Without the echo variable, fatal_error opens the real message box instead of printing its
  // text.
  unsetenv(rt::kErrorBoxEchoVariable);
  // fatal_error blocks in the box's modal loop, and this 1 ms timer fires inside that loop to find
  // the box.
  auto* poll = new QTimer;
  poll->setInterval(1);
  QObject::connect(poll, &QTimer::timeout, [poll] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      poll->stop();
      // The icon is printed as its enum number; 3 is QMessageBox::Critical.
      std::fprintf(stderr, "BOX[%s|%d|%s]", box->windowTitle().toStdString().c_str(), static_cast<int>(box->icon()),
                   box->text().toStdString().c_str());
      // Clicking OK lets fatal_error go on and end the process.
      box->button(QMessageBox::Ok)->click();
    }
  });
  poll->start();
  rt::fatal_error(number, message);
}

TEST_F(ErrorBoxTest, RealBoxHasTheCaptionTheErrorIconAndTheText) {
  start(program);
  // The real box's text uses plain line breaks, unlike the CRLF of the echoed text.
  EXPECT_EXIT(fail_with_real_box(0, "载入启动窗口失败"), ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne),
              "BOX\\[错误\\|3\\|运行时出错!\n\n错误信息：载入启动窗口失败\n\\]");
}

TEST_F(ErrorBoxTest, EchoedTextForTheUsualCases) {
  start(program);
  const struct {
    int number;
    const char* message;
    const char* text;
  } cases[] = {
      {0, "", "^错误\n运行时出错!\r\n\r\n$"},
      {0, "未找到引发事件的窗口", "^错误\n运行时出错!\r\n\r\n错误信息：未找到引发事件的窗口\r\n$"},
      {6, "调用DLL命令后发现堆栈错误", "^错误\n运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈错误\r\n$"},
      {7, "", "^错误\n运行时出错!\r\n\r\n错误代码：7\r\n\r\n$"},
  };
  for (const auto& c : cases) {
    EXPECT_EXIT(rt::fatal_error(c.number, c.message), ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne), c.text) << c.number;
  }
}

}  // namespace
}  // namespace host_test
