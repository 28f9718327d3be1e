// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/control_access.h"

#include "runtime/api.h"
#include "runtime/unit_types.h"
#include "ui/ids/ids.h"

namespace trainer::controls {
namespace {

// Every control the handlers touch lies in the main window, except the
// windows themselves.
constexpr std::uint32_t kWindow = ui::ids::kMainWindow;

// Maps each of the four window ids to its unit id; any other id gives 0, which window_ref and
// set_window_visible pass on unchanged.
std::uint32_t window_unit_of(std::uint32_t window_id) {
  switch (window_id) {
    case ui::ids::kStartWindow:
      return ui::ids::kStartWindowUnit;
    case ui::ids::kMainWindow:
      return ui::ids::kMainWindowUnit;
    case ui::ids::kInstructionsWindow:
      return ui::ids::kInstructionsWindowUnit;
    case ui::ids::kAboutWindow:
      return ui::ids::kAboutWindowUnit;
    default:
      return 0;
  }
}

}  // namespace

// Like every getter and setter below except the window ones, this addresses the control inside the
// main window (kWindow), so a control of another window cannot be reached through it.
std::string text(std::uint32_t control, int property) {
  return rt::get_control_property(kWindow, control, property).as_text();
}

void set_text(std::uint32_t control, std::string_view value, int property) {
  rt::set_control_property(kWindow, control, property, rt::Value::text(std::string(value)));
}

std::int32_t number(std::uint32_t control, int property) {
  return rt::get_control_property(kWindow, control, property).as_int();
}

// The number is wrapped as a runtime integer value; the colour and timer setters below go through
// this same path.
void set_number(std::uint32_t control, int property, std::int32_t value) {
  rt::set_control_property(kWindow, control, property, rt::Value::integer(value));
}

// A check box's ticked state comes back as a logical value, so no number conversion is involved.
bool ticked(std::uint32_t check_box) { return rt::get_control_property(kWindow, check_box, kTicked).as_logical(); }

void set_disabled(std::uint32_t control, bool disabled) {
  rt::set_control_property(kWindow, control, kDisabled, rt::Value::logical(disabled));
}

// The timer's period doubles as its on/off state: the switches treat 0 as off and any other
// interval as on.
std::int32_t timer_interval(std::uint32_t timer) { return number(timer, kTimerInterval); }

void set_timer_interval(std::uint32_t timer, std::int32_t interval) { set_number(timer, kTimerInterval, interval); }

// Refers to the window itself rather than a control in it: its own id, its unit id, and the window
// type code.
rt::ControlRef window_ref(std::uint32_t window_id) {
  return rt::ControlRef{window_id, window_unit_of(window_id), rt::unit_type_code::kWindow};
}

void set_window_visible(std::uint32_t window_id, bool visible) {
  // Unlike the other setters, the window id here is the owner and its unit id is the control whose
  // visibility changes.
  rt::set_control_property(window_id, window_unit_of(window_id), kVisible, rt::Value::logical(visible));
}

void play_clip(std::span<const std::uint8_t> clip) {
  rt::play_sound(rt::Value::byte_set(rt::ByteBlock::constant(clip)), false);
}

}  // namespace trainer::controls
