// SPDX-License-Identifier: GPL-3.0-or-later
// Routines run once the handler that asked for them has returned.
#include <QTimer>
#include <QWidget>

#include "runtime/api.h"
#include "runtime/host/runtime.h"
#include "runtime/host/window.h"

namespace rt {

void run_after_handler(const ControlRef& ref, std::function<void()> routine) {
  Window* window = Runtime::instance().loaded_window(ref.window_id);
  QWidget* context = window != nullptr ? window->widget() : nullptr;
  if (context == nullptr) return;
  // Queued on the window's widget: a window destroyed meanwhile takes the
  // routine with it.
  QTimer::singleShot(0, context, [window_id = ref.window_id, routine = std::move(routine)] {
    Runtime& runtime = Runtime::instance();
    const Window* now = runtime.loaded_window(window_id);
    if (now == nullptr || !now->is_loaded() || runtime.suppression() != 0) return;
    routine();
  });
}

}  // namespace rt
