// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt/native_windows.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <xcb/xcb.h>

#include "platform/linux/x11/window_hints.h"

namespace rt {
namespace {

xcb_connection_t* x11_connection() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (app == nullptr) return nullptr;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// Sees the server's events on their way to Qt, which keeps using a window
// that another client destroyed as if it were still there.
class DestroyedWindows : public QAbstractNativeEventFilter {
 public:
  std::function<void(std::uintptr_t)> lost;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || !lost) return false;
    if (const xcb_window_t gone = platform::x11::destroyed_window(static_cast<xcb_generic_event_t*>(message))) {
      lost(gone);
    }
    return false;
  }
};

}  // namespace

void match_initial_state(QWidget& top) {
  if (!top.testAttribute(Qt::WA_WState_Created) || !top.isWindow()) return;
  xcb_connection_t* connection = x11_connection();
  if (connection == nullptr) return;
  platform::x11::set_initial_state(connection, static_cast<xcb_window_t>(top.internalWinId()),
                                   top.windowState().testFlag(Qt::WindowMinimized));
}

void on_native_window_destroyed(std::function<void(std::uintptr_t)> lost) {
  // One filter for the process, kept as long as the application that holds it.
  static DestroyedWindows* filter = nullptr;
  static QPointer<QCoreApplication> installed_on;
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || x11_connection() == nullptr) return;
  if (filter == nullptr) filter = new DestroyedWindows;
  if (installed_on != app) {
    app->installNativeEventFilter(filter);
    installed_on = app;
  }
  filter->lost = std::move(lost);
}

}  // namespace rt
