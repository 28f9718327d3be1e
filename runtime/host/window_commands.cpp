// SPDX-License-Identifier: GPL-3.0-or-later
// Windows brought back to the player and windows lost to another program.
#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include "runtime/api.h"
#include "runtime/qt/native_windows.h"
#include "runtime/host/runtime.h"
#include "runtime/host/window.h"

namespace rt {

bool restore_window(const ControlRef& ref) {
  Window* window = Runtime::instance().loaded_window(ref.window_id);
  QWidget* top = window != nullptr && window->is_loaded() ? window->widget() : nullptr;
  if (top == nullptr) return false;
  // Out of the taskbar first: a window the toolkit holds minimised is mapped
  // again by this alone, and a hidden one is then shown as a normal window.
  top->setWindowState(top->windowState() & ~Qt::WindowMinimized);
  top->show();
  top->raise();
  top->activateWindow();
  return true;
}

void watch_lost_windows(std::function<void(std::uint32_t window_id)> lost) {
  on_native_window_destroyed([lost = std::move(lost)](std::uintptr_t native) {
    // Later, from the event loop: the report comes while Qt reads the
    // server's events, where no window may be destroyed.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [lost, native] {
          Runtime& runtime = Runtime::instance();
          if (runtime.shutting_down()) return;
          for (Window* window : runtime.loaded_windows()) {
            const QWidget* top = window->widget();
            if (window->is_destroyed() || top == nullptr || !top->testAttribute(Qt::WA_WState_Created) ||
                top->internalWinId() != native) {
              continue;
            }
            const std::uint32_t id = window->id();
            runtime.destroy_window(*window, true);
            if (lost) lost(id);
            return;
          }
        },
        Qt::QueuedConnection);
  });
}

void watch_descriptor(int descriptor, std::function<void()> routine) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || descriptor < 0) return;
  auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, app);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [routine = std::move(routine)] {
    if (!Runtime::instance().shutting_down()) routine();
  });
  // Not after the runtime has ended: the descriptor may be closed by then.
  Runtime::instance().on_release([watch = QPointer<QSocketNotifier>(notifier)] { delete watch.data(); });
}

}  // namespace rt
