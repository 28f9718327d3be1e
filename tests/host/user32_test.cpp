// SPDX-License-Identifier: GPL-3.0-or-later
// "User32.dll": message boxes with the system's buttons, icons, answers and
// time-out, reached through the external function table.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "runtime/api.h"
#include "runtime/host/window.h"
#include "runtime/external/external.h"
#include "runtime/user32/message_box.h"
#include "runtime/user32/user32.h"
#include "runtime/values/gbk.h"
#include "tests/host/host_fixture.h"

namespace host_test {
namespace {

using namespace rt::user32;

// Runs `act` on the message box as soon as it is shown.
void when_box_shows(std::function<void(QMessageBox&)> act) {
  // show_message_box blocks in the box's own event loop, so the act has to be scheduled first; a
  // parentless timer polling every millisecond finds the box from inside that loop.
  auto* poll = new QTimer;
  poll->setInterval(1);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    // Only a QMessageBox that is the active modal widget counts, so the act waits until the box is
    // actually shown.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      // Stopping before act runs makes it run once, and deleteLater frees the timer after the slot
      // returns.
      poll->stop();
      poll->deleteLater();
      act(*box);
    }
  });
  poll->start();
}

class User32Test : public ::testing::Test {
 protected:
  void SetUp() override { ensure_app(); }
};

TEST_F(User32Test, StyleChoosesTheButtonsAndThePressedOneIsTheAnswer) {
  // Each case gives a style, the button to press, the answer show_message_box must return, the
  // number of buttons the style shows and the pressed button's text; kCancelTryContinue uses Qt's
  // Retry and Ignore buttons for try-again and continue.
  const struct {
    std::uint32_t style;
    QMessageBox::StandardButton press;
    std::int32_t answer;
    int buttons;
    const char* pressed_caption;  // what the player reads on the pressed button
  } cases[] = {
      {kOk, QMessageBox::Ok, kIdOk, 1, "确定"},
      {kOkCancel, QMessageBox::Cancel, kIdCancel, 2, "取消"},
      {kAbortRetryIgnore, QMessageBox::Abort, kIdAbort, 3, "中止(&A)"},
      {kAbortRetryIgnore, QMessageBox::Ignore, kIdIgnore, 3, "忽略(&I)"},
      {kYesNoCancel, QMessageBox::No, kIdNo, 3, "否(&N)"},
      {kYesNo, QMessageBox::Yes, kIdYes, 2, "是(&Y)"},
      {kYesNo, QMessageBox::No, kIdNo, 2, "否(&N)"},
      {kRetryCancel, QMessageBox::Retry, kIdRetry, 2, "重试(&R)"},
      {kCancelTryContinue, QMessageBox::Retry, kIdTryAgain, 3, "重试(&T)"},
      {kCancelTryContinue, QMessageBox::Ignore, kIdContinue, 3, "继续(&C)"},
  };
  for (const auto& c : cases) {
    int buttons = 0;
    QString caption;
    when_box_shows([&](QMessageBox& box) {
      buttons = static_cast<int>(box.buttons().size());
      // The text is read before the click, since clicking ends the box.
      caption = box.button(c.press)->text();
      box.button(c.press)->click();
    });
    EXPECT_EQ(show_message_box({.text = "?", .caption = "c", .style = c.style}), c.answer) << c.style;
    EXPECT_EQ(buttons, c.buttons) << c.style;
    EXPECT_EQ(caption.toStdString(), c.pressed_caption) << c.style;
  }
}

TEST_F(User32Test, IconAndDefaultButtonFromTheStyle) {
  // Without extra bits the first button is the default; per the table, 0x100 on Yes/No makes No
  // the default and 0x200 on Yes/No/Cancel makes Cancel the default, while the icon bits pick Qt's
  // icons.
  const struct {
    std::uint32_t style;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton default_button;
  } cases[] = {
      {kYesNo | kIconError, QMessageBox::Critical, QMessageBox::Yes},
      {kYesNo | kIconQuestion | 0x100, QMessageBox::Question, QMessageBox::No},
      {kOk | kIconWarning, QMessageBox::Warning, QMessageBox::Ok},
      {kYesNoCancel | kIconInformation | 0x200, QMessageBox::Information, QMessageBox::Cancel},
      {kYesNo, QMessageBox::NoIcon, QMessageBox::Yes},
  };
  for (const auto& c : cases) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QAbstractButton* default_button = nullptr;
    QAbstractButton* expected = nullptr;
    when_box_shows([&](QMessageBox& box) {
      icon = box.icon();
      default_button = box.defaultButton();
      expected = box.button(c.default_button);
      // Clicking the default button closes the box, and the click only works if a default button
      // was set.
      box.defaultButton()->click();
    });
    show_message_box({.text = "?", .style = c.style});
    EXPECT_EQ(icon, c.icon) << c.style;
    EXPECT_EQ(default_button, expected) << c.style;
  }
}

TEST_F(User32Test, EscAnswersCancelOrOkAndIsRefusedWithoutThem) {
  const struct {
    std::uint32_t style;
    std::int32_t answer;
  } cases[] = {{kOk, kIdOk}, {kOkCancel, kIdCancel}, {kYesNoCancel, kIdCancel}};
  // Esc answers Cancel where the style has a Cancel button, and Ok where Ok is the only button.
  for (const auto& c : cases) {
    when_box_shows([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(show_message_box({.text = "?", .style = c.style}), c.answer) << c.style;
  }
  // Yes/No has no way out but its buttons: Esc and closing leave it open.
  bool still_open = false;
  when_box_shows([&](QMessageBox& box) {
    QTest::keyClick(&box, Qt::Key_Escape);
    box.close();
    // Visibility is read after both Esc and close, before No is clicked to end the box.
    still_open = box.isVisible();
    box.button(QMessageBox::No)->click();
  });
  EXPECT_EQ(show_message_box({.text = "?", .style = kYesNo}), kIdNo);
  EXPECT_TRUE(still_open);
}

TEST_F(User32Test, TimedBoxClosesByItselfWithTheTimeOutAnswer) {
  // Nothing is scheduled to press a button, so only the 20 ms time-out can end the box.
  EXPECT_EQ(show_message_box({.text = "?", .style = kYesNo, .timeout_ms = 20}), kTimedOut);
}

// The owner window is destroyed and freed while its box waits for the answer
// (the runtime frees destroyed windows from the event loop, which runs inside
// the box): the box stays open, answers as usual, and nothing is freed twice.
class OwnedBoxTest : public HostTest {};

TEST_F(OwnedBoxTest, ABoxOutlivesItsOwnerDestroyedWhileItIsOpen) {
  constexpr std::uint32_t kOwner = 0x52010001, kOwnerUnit = 0x06010000;
  program.windows.push_back(window_template(kOwner, {window_record(kOwnerUnit, plain_window_block())}));
  start(program);
  rt::Runtime& runtime = rt::Runtime::instance();
  // Both answers are checked, and the second round reloads the window that the first round freed.
  const std::uint32_t answers[] = {kIdYes, kIdNo};
  for (const std::uint32_t answer : answers) {
    ASSERT_TRUE(runtime.load_window(kOwner));
    QPointer<QWidget> owner = runtime.loaded_window(kOwner)->widget();
    ASSERT_TRUE(owner);
    bool open_after_owner_freed = false;
    when_box_shows([&](QMessageBox& box) {
      // The zero-delay timer makes the destroy run inside the box's event loop, which is the
      // situation under test.
      QTimer::singleShot(0, [&] {
        if (rt::Window* w = runtime.loaded_window(kOwner)) runtime.destroy_window(*w, true);
      });
      // The freeing happens from the event loop the box runs.
      open_after_owner_freed = QTest::qWaitFor([&] { return owner.isNull(); }, 2000) && box.isVisible();
      box.button(answer == kIdYes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    // The owner is the loaded window's window unit, taken before the box opens; the answer must
    // still be the clicked button after that owner is freed.
    EXPECT_EQ(show_message_box({.owner = &runtime.loaded_window(kOwner)->window_unit(), .text = "?", .style = kYesNo}), static_cast<std::int32_t>(answer));
    EXPECT_TRUE(open_after_owner_freed);
    EXPECT_TRUE(owner.isNull());
  }
}

TEST_F(User32Test, CalledThroughTheExternalTableWithGbkTexts) {
  register_library();
  // Position 0 of the external table is MessageBoxA with no library name and position 1 is
  // MessageBoxTimeoutA from User32.dll; call_external_function selects the function by that
  // position.
  rt::external::initialize({{"", "MessageBoxA"}, {"User32.dll", "MessageBoxTimeoutA"}});
  // The texts are passed as GBK bytes, and the box must show them as the same Unicode text.
  const std::string text = *rt::utf8_to_gbk("游戏尚未运行");
  const std::string caption = *rt::utf8_to_gbk("信息");
  QString seen_text, seen_caption;
  when_box_shows([&](QMessageBox& box) {
    seen_text = box.text();
    seen_caption = box.windowTitle();
    box.button(QMessageBox::Yes)->click();
  });
  // The words follow MessageBoxA's argument order: owner handle 0, text pointer, caption pointer,
  // style.
  const rt::Word answer =
      rt::call_external_function(0, {0, reinterpret_cast<rt::Word>(text.c_str()),
                                     reinterpret_cast<rt::Word>(caption.c_str()), kYesNo});
  EXPECT_EQ(answer, static_cast<rt::Word>(kIdYes));
  EXPECT_EQ(seen_text.toStdString(), "游戏尚未运行");
  EXPECT_EQ(seen_caption.toStdString(), "信息");

  // The time-out form; a missing caption is the system's "错误".
  QString timed_caption;
  // This act only reads the title and presses nothing, so only the time-out can end the box.
  when_box_shows([&](QMessageBox& box) { timed_caption = box.windowTitle(); });
  // Two more words follow the style; with the last one, 30, and nothing pressed, the call answers
  // kTimedOut, and caption 0 gives the system's caption.
  EXPECT_EQ(rt::call_external_function(1, {0, reinterpret_cast<rt::Word>(text.c_str()), 0, kOk, 0, 30}),
            static_cast<rt::Word>(kTimedOut));
  EXPECT_EQ(timed_caption.toStdString(), "错误");
  // Shutting the table down and unregistering the library leave nothing behind for later tests in
  // the same process.
  rt::external::shutdown();
  unregister_library();
}

}  // namespace
}  // namespace host_test
