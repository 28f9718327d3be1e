// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/user32/message_box.h"

#include <utility>
#include <vector>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include "runtime/host/unit.h"

namespace rt::user32 {
namespace {

struct ButtonSpec {
  QMessageBox::StandardButton button;
  std::int32_t id;
  const char* caption;  // the runtime speaks Chinese, like its texts: a prompt says "点击‘是’按钮"
};

constexpr ButtonSpec kOk{QMessageBox::Ok, kIdOk, "确定"};
constexpr ButtonSpec kCancel{QMessageBox::Cancel, kIdCancel, "取消"};
constexpr ButtonSpec kAbort{QMessageBox::Abort, kIdAbort, "中止(&A)"};
constexpr ButtonSpec kRetry{QMessageBox::Retry, kIdRetry, "重试(&R)"};
constexpr ButtonSpec kIgnore{QMessageBox::Ignore, kIdIgnore, "忽略(&I)"};
constexpr ButtonSpec kYes{QMessageBox::Yes, kIdYes, "是(&Y)"};
constexpr ButtonSpec kNo{QMessageBox::No, kIdNo, "否(&N)"};
constexpr ButtonSpec kTryAgain{QMessageBox::Retry, kIdTryAgain, "重试(&T)"};
constexpr ButtonSpec kContinue{QMessageBox::Ignore, kIdContinue, "继续(&C)"};

std::vector<ButtonSpec> buttons_for(std::uint32_t style) {
  switch (style & kButtonsMask) {
    case kOkCancel: return {kOk, kCancel};
    case kAbortRetryIgnore: return {kAbort, kRetry, kIgnore};
    case kYesNoCancel: return {kYes, kNo, kCancel};
    case kYesNo: return {kYes, kNo};
    case kRetryCancel: return {kRetry, kCancel};
    case kCancelTryContinue: return {kCancel, kTryAgain, kContinue};
    default: return {kOk};
  }
}

QMessageBox::Icon icon_for(std::uint32_t style) {
  switch (style & kIconMask) {
    case kIconError: return QMessageBox::Critical;
    case kIconQuestion: return QMessageBox::Question;
    case kIconWarning: return QMessageBox::Warning;
    case kIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// A box that, like the system's, cannot be dismissed with Esc or the close
// button unless it has a button that means cancelling (or only OK).
//
// The box is no Qt child of its owner: the owner's window may be destroyed
// and freed while the box waits for its answer (a timer's handler, the
// runtime's deferred freeing of destroyed windows), and a child would be freed
// with it under the caller's feet. The owner is only the window the box stays
// above and is centred on; once the owner is gone the box stays open and
// answers as usual.
class PromptBox : public QMessageBox {
 public:
  PromptBox(Icon icon, const QString& caption, const QString& text, QWidget* owner)
      : QMessageBox(icon, caption, text, QMessageBox::NoButton, nullptr), owner_(owner) {}
  bool dismissable = true;

  // Makes the native window and puts it above its owner's.
  void attach_to_owner() {
    if (!owner_) return;
    QWidget* top = owner_->window();
    winId();
    if (windowHandle() != nullptr && top->windowHandle() != nullptr) {
      windowHandle()->setTransientParent(top->windowHandle());
    }
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (owner_ && owner_->window()->isVisible()) {
      const QRect over = owner_->window()->frameGeometry();
      move(over.center() - QPoint(width() / 2, height() / 2));
    }
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && !dismissable) return;
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    if (!dismissable) {
      event->ignore();
      return;
    }
    QMessageBox::closeEvent(event);
  }

 private:
  QPointer<QWidget> owner_;
};

}  // namespace

std::int32_t show_message_box(const MessageBoxRequest& request) {
  const QString caption = QString::fromStdString(request.caption.empty() ? "错误" : request.caption);
  PromptBox box(icon_for(request.style), caption, QString::fromStdString(request.text),
                request.owner != nullptr ? request.owner->widget() : nullptr);
  Qt::WindowFlags flags = box.windowFlags();
  if (request.style & kTopMost) flags |= Qt::WindowStaysOnTopHint;
  box.setWindowFlags(flags);

  const std::vector<ButtonSpec> specs = buttons_for(request.style);
  std::vector<std::pair<QAbstractButton*, std::int32_t>> ids;
  QAbstractButton* escape = nullptr;
  for (const ButtonSpec& spec : specs) {
    QAbstractButton* b = box.addButton(spec.button);
    b->setText(QString::fromUtf8(spec.caption));
    ids.emplace_back(b, spec.id);
    if (spec.id == kIdCancel) escape = b;
  }
  if (specs.size() == 1) escape = ids.front().first;
  box.dismissable = escape != nullptr;
  if (escape != nullptr) box.setEscapeButton(escape);
  const std::size_t default_index = (request.style & kDefaultButtonMask) >> 8;
  box.setDefaultButton(qobject_cast<QPushButton*>(ids[default_index < ids.size() ? default_index : 0].first));

  bool timed_out = false;
  if (request.timeout_ms != 0 && request.timeout_ms != 0xFFFFFFFFu) {
    QTimer::singleShot(static_cast<int>(std::min<std::uint32_t>(request.timeout_ms, 0x7FFFFFFF)), &box, [&] {
      timed_out = true;
      box.done(0);
    });
  }
  box.attach_to_owner();
  box.exec();
  if (timed_out) return kTimedOut;
  QAbstractButton* clicked = box.clickedButton();
  for (const auto& [button, id] : ids) {
    if (button == clicked) return id;
  }
  // Dismissed without a button (Esc, close): the escape button's answer.
  for (const auto& [button, id] : ids) {
    if (button == escape) return id;
  }
  return ids.front().second;
}

}  // namespace rt::user32
