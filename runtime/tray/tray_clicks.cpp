// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/tray/tray_clicks.h"

namespace rt::tray {

std::vector<TrayMouse> TrayClicks::activated(Activation reason, std::int64_t now_ms, bool left_held,
                                             bool right_held) {
  switch (reason) {
    case Activation::Trigger:
      if (left_held) {
        // A press: the click is reported when the button comes up.
        left_pending_ = true;
        double_pending_ = false;
        return {};
      }
      // A finished click from a host that reports no double clicks: the second
      // of two clicks close together is a double click, whose own release
      // follows it. A third click starts afresh, as with a real mouse.
      if (have_last_click_ && !last_click_was_double_ && now_ms - last_click_ms_ >= 0 &&
          now_ms - last_click_ms_ <= interval_) {
        std::vector<TrayMouse> out{TrayMouse::LeftButtonDoubleClick};
        for (TrayMouse m : left_click_finished(now_ms, true)) out.push_back(m);
        return out;
      }
      return left_click_finished(now_ms, false);

    case Activation::DoubleClick:
      if (left_held || left_pending_) {
        // The second press of a double click (Qt reports it in place of, or
        // after, the press's Trigger): the double click now, its release later.
        left_pending_ = true;
        double_pending_ = true;
        return {TrayMouse::LeftButtonDoubleClick};
      }
      // Already recognised from the timing of two finished clicks.
      if (have_last_click_ && last_click_was_double_ && now_ms - last_click_ms_ <= interval_) return {};
      return {TrayMouse::LeftButtonDoubleClick};

    case Activation::Context:
      if (right_held) {
        right_pending_ = true;
        return {};
      }
      return {TrayMouse::ContextMenu};

    case Activation::MiddleClick:
      return {};
  }
  return {};
}

std::vector<TrayMouse> TrayClicks::released(MouseButton button, std::int64_t now_ms, bool over_icon) {
  if (button == MouseButton::Right) {
    if (!right_pending_) return {};
    right_pending_ = false;
    if (!over_icon) return {};
    return {TrayMouse::RightButtonUp};
  }
  if (!left_pending_) return {};  // not a press of ours, or already reported
  left_pending_ = false;
  const bool was_double = double_pending_;
  double_pending_ = false;
  if (!over_icon) return {};
  return left_click_finished(now_ms, was_double);
}

std::vector<TrayMouse> TrayClicks::left_click_finished(std::int64_t now_ms, bool was_double) {
  have_last_click_ = true;
  last_click_ms_ = now_ms;
  last_click_was_double_ = was_double;
  return {TrayMouse::LeftButtonUp};
}

}  // namespace rt::tray
