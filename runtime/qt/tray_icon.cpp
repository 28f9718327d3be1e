// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt/tray_icon.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include <vector>

#include "platform/linux/x11/round_trip.h"

namespace rt::tray {
namespace {

int double_click_interval() {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    return app->styleHints()->mouseDoubleClickInterval();
  }
  return 400;
}

Activation activation_of(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::DoubleClick: return Activation::DoubleClick;
    case QSystemTrayIcon::Context: return Activation::Context;
    case QSystemTrayIcon::MiddleClick: return Activation::MiddleClick;
    case QSystemTrayIcon::Trigger:
    case QSystemTrayIcon::Unknown: break;
  }
  return Activation::Trigger;
}

// The icons alive now, told each time a tray is seen. Never destroyed: when
// the toolkit ends the program (its display gone), the runtime's windows, and
// the icons with them, go among the exit handlers, after a list made here as a
// plain static would already have gone.
std::vector<TrayIcon*>& live_icons() {
  static auto* const icons = new std::vector<TrayIcon*>;
  return *icons;
}

// When Qt first finds an XEmbed tray, it asks the display to tell it when the
// tray's window goes, and keeps believing in the tray until it hears so. That
// request may still be on its way: a tray that ends before the display handles
// it is never heard of again, and a window hidden to it would stay hidden. The
// request is made sure of before anyone relies on the tray.
void settle_tray_watch() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (app == nullptr) return;
  if (auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection()) {
    platform::x11::wait_for_server(x11->connection());
  }
}

}  // namespace

bool tray_available() {
  const bool there = QSystemTrayIcon::isSystemTrayAvailable();
  if (there) {
    settle_tray_watch();
    for (TrayIcon* icon : live_icons()) icon->tray_seen();
  }
  return there;
}

QString tray_tip(const std::string& utf8) {
  const QList<uint> characters = QString::fromStdString(utf8).toUcs4();
  const QList<uint> kept = characters.mid(0, kTipLength);
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.data()), kept.size());
}

TrayIcon::TrayIcon(QObject* owner, Notify notify)
    : QObject(owner),
      icon_(new QSystemTrayIcon(this)),
      clicks_(double_click_interval()),
      notify_(std::move(notify)),
      clock_(std::make_unique<QElapsedTimer>()) {
  clock_->start();
  connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    const Qt::MouseButtons held = QGuiApplication::mouseButtons();
    deliver(clicks_.activated(activation_of(reason), now_ms(), held.testFlag(Qt::LeftButton),
                              held.testFlag(Qt::RightButton)));
  });
  // The releases that finish a click on an XEmbed icon come to the icon's own
  // widget, which Qt keeps to itself; they are seen here on their way.
  QCoreApplication::instance()->installEventFilter(this);
  // Qt tells nobody when the tray goes away; it is looked for instead, but
  // only while a tray was seen: then asking is cheap (Qt knows the tray
  // without asking the display), while asking with no tray there is a round
  // trip to the display each time. A tray that comes later is seen when
  // someone asks for it (tray_available), as the runtime does before it hides
  // a window to the tray; until then no window can depend on it.
  watch_ = new QTimer(this);
  watch_->setInterval(kTrayWatchIntervalMs);
  connect(watch_, &QTimer::timeout, this, [this] {
    if (QSystemTrayIcon::isSystemTrayAvailable()) return;
    watch_->stop();
    if (lost_) lost_();
  });
  live_icons().push_back(this);
  tray_available();
}

TrayIcon::~TrayIcon() {
  std::erase(live_icons(), this);
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
  icon_->hide();
}

void TrayIcon::tray_seen() {
  if (!watch_->isActive()) watch_->start();
}

void TrayIcon::show(const QIcon& icon, const QString& tip) {
  icon_->setIcon(icon);
  icon_->setToolTip(tip);
  icon_->show();
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event) {
  // Widgets only: Qt shows each release to the native window first and then to
  // the widget, and one release must finish one click.
  if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
    const auto* release = static_cast<QMouseEvent*>(event);
    const auto* widget = static_cast<QWidget*>(watched);
    const bool over = widget->rect().contains(release->position().toPoint());
    if (release->button() == Qt::LeftButton) {
      deliver(clicks_.released(MouseButton::Left, now_ms(), over));
    } else if (release->button() == Qt::RightButton) {
      deliver(clicks_.released(MouseButton::Right, now_ms(), over));
    }
  }
  return QObject::eventFilter(watched, event);
}

void TrayIcon::deliver(const std::vector<TrayMouse>& notifications) {
  for (TrayMouse notification : notifications) {
    QMetaObject::invokeMethod(
        this, [this, notification] { notify_(notification); }, Qt::QueuedConnection);
  }
}

std::int64_t TrayIcon::now_ms() const { return clock_->elapsed(); }

}  // namespace rt::tray
