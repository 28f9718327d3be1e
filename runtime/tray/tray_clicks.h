// SPDX-License-Identifier: GPL-3.0-or-later
// Turns what Qt reports about a tray icon into the mouse notifications a
// window expects from its notification-area icon: a left click gives "left
// button up" once, on the release; a double click gives up, double-click, up;
// a right click or the context-menu request gives one right-button notification.
//
// Qt reports differently depending on the tray host:
//   - XEmbed hosts (trayer, most X panels): Qt's "Trigger" comes on the left
//     press, a double click comes as DoubleClick on the second press (older Qt
//     versions: Trigger + DoubleClick), and "Context" on the right press. The releases are seen separately (the
//     icon holds the pointer while a button is down), so the notification waits
//     for them.
//   - StatusNotifierItem hosts (KDE, GNOME with AppIndicator): the host reports
//     a finished click as "Trigger" and never a double click, so two clicks
//     within the double-click interval are recognised here.
// Whether a report belongs to a press still held is what tells the two apart:
// the caller says whether the application sees that button down.
//
// Pure: time comes in as milliseconds from any monotonic clock.
#pragma once

#include <cstdint>
#include <vector>

namespace rt::tray {

// The mouse messages a window's tray notification carries.
enum class TrayMouse : std::int32_t {
  LeftButtonUp = 0x0202,
  LeftButtonDoubleClick = 0x0203,
  RightButtonUp = 0x0205,
  ContextMenu = 0x007B,
};

// Qt's activation reasons, as far as they matter here.
enum class Activation { Trigger, DoubleClick, Context, MiddleClick };

enum class MouseButton { Left, Right };

class TrayClicks {
 public:
  explicit TrayClicks(int double_click_interval_ms) : interval_(double_click_interval_ms) {}

  // Qt activated the icon. `left_held` / `right_held`: the application sees
  // that button down right now (a report made on a press).
  std::vector<TrayMouse> activated(Activation reason, std::int64_t now_ms, bool left_held,
                                   bool right_held);

  // A button was released; `over_icon` is false when the pointer left the icon
  // while the button was held (the click is then abandoned).
  std::vector<TrayMouse> released(MouseButton button, std::int64_t now_ms, bool over_icon);

 private:
  std::vector<TrayMouse> left_click_finished(std::int64_t now_ms, bool was_double);

  int interval_;
  bool left_pending_ = false;    // a left press reported, its release not yet seen
  bool double_pending_ = false;  // the pending press is the second of a double click
  bool right_pending_ = false;
  bool have_last_click_ = false;
  std::int64_t last_click_ms_ = 0;
  bool last_click_was_double_ = false;
};

}  // namespace rt::tray
