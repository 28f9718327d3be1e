// SPDX-License-Identifier: GPL-3.0-or-later
// The set_tray_icon command: a window's icon in the notification area, added,
// changed or removed, with its clicks raised as the window's event 9.
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

#include <map>

#include "runtime/api.h"
#include "runtime/fatal/fatal.h"
#include "runtime/host/runtime.h"
#include "runtime/host/unit.h"
#include "runtime/host/window.h"
#include "runtime/host/window_unit.h"
#include "runtime/qt/tray_icon.h"
#include "runtime/qt/tray_icon_image.h"

namespace rt {
namespace {

// The identifier the icon's notifications carry, one icon per window.
constexpr std::int64_t kTrayIconIdentifier = 100;

// The icon each window shows. An icon is a child of its window's widget, so it
// goes with the window; the pointer then reads null.
std::map<std::uint32_t, QPointer<tray::TrayIcon>>& shown_icons() {
  static std::map<std::uint32_t, QPointer<tray::TrayIcon>> icons;
  return icons;
}

// A click on the icon reaches the window as its tray notification (when the
// window is still there to hear it).
void notify_window(std::uint32_t window_id, tray::TrayMouse mouse) {
  Runtime& runtime = Runtime::instance();
  if (runtime.shutting_down()) return;
  Window* window = runtime.loaded_window(window_id);
  if (window == nullptr || !window->is_loaded()) return;
  window->window_unit().private_message(kTrayNotification, kTrayIconIdentifier,
                                        static_cast<std::int64_t>(mouse));
}

// The tray went away: a window hidden behind its icon could no longer be
// reached, so it shows again.
void show_hidden_window(std::uint32_t window_id) {
  Runtime& runtime = Runtime::instance();
  if (runtime.shutting_down()) return;
  Window* window = runtime.loaded_window(window_id);
  if (window == nullptr || window->is_destroyed() || window->is_closing()) return;
  QWidget* widget = window->widget();
  if (widget == nullptr || !widget->isHidden()) return;
  widget->show();
  widget->raise();
  widget->activateWindow();
}

}  // namespace

bool tray_available() { return tray::tray_available(); }

void set_tray_icon(const ControlRef& ref, const Value& icon_bytes, const Value& tip) {
  Runtime& runtime = Runtime::instance();
  Window* window = runtime.loaded_window(ref.window_id);
  if (window == nullptr || !window->is_loaded()) fatal_error(0, "指定窗口或窗口组件不存在或尚未载入");

  const QIcon icon = icon_bytes.type() == type_code::kByteSet
                         ? tray::icon_from_bytes(icon_bytes.as_byte_set().bytes())
                         : QIcon();
  const QString shown_tip = tray::tray_tip(tip.as_text());

  QPointer<tray::TrayIcon>& shown = shown_icons()[ref.window_id];
  if (shown) {
    if (!icon.isNull()) {
      shown->show(icon, shown_tip);
    } else {
      // Later, not now: this may run in a handler of the icon's own click.
      shown->system_icon()->hide();
      shown->deleteLater();
      shown = nullptr;
    }
    return;
  }
  if (icon.isNull()) return;
  const std::uint32_t window_id = ref.window_id;
  shown = new tray::TrayIcon(window->widget(),
                             [window_id](tray::TrayMouse mouse) { notify_window(window_id, mouse); });
  shown->on_tray_lost([window_id] { show_hidden_window(window_id); });
  shown->show(icon, shown_tip);
  // The icon leaves the notification area when the runtime releases what it holds.
  runtime.on_release([icon_object = QPointer<tray::TrayIcon>(shown)] { delete icon_object.data(); });
}

}  // namespace rt
