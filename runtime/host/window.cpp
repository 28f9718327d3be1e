// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/host/window.h"

#include "runtime/host/window_state.h"
#include "runtime/host/window_unit.h"

namespace rt {

// Defined here, where State is complete, because the unique_ptr member needs the complete type to
// destroy it.
Window::~Window() = default;

std::uint32_t Window::id() const { return state_->stored->stored.window_id; }
const format::WindowTemplate& Window::stored() const { return state_->stored->stored; }
Runtime& Window::runtime() const { return *state_->runtime; }

// Null once destroyed, even while the window unit still exists hidden, as shutdown after a fatal
// error leaves it.
QWidget* Window::widget() const {
  if (state_->destroyed || state_->window_unit == nullptr) return nullptr;
  return state_->window_unit->widget();
}

QWidget* Window::client_area() const { return widget(); }

Unit* Window::unit(std::uint32_t control_id) const {
  auto it = state_->by_id.find(control_id);
  return it == state_->by_id.end() ? nullptr : it->second;
}

// Searches the state's units in order; the first match wins.
Unit* Window::unit_by_name(const std::string& name) const {
  for (const auto& u : state_->units) {
    if (u->name() == name) return u.get();
  }
  return nullptr;
}

// Dereferences without a check, so the window unit must exist.
Unit& Window::window_unit() const { return *state_->window_unit; }

// Loaded means a live widget, so a destroyed window reads as not loaded.
bool Window::is_loaded() const { return widget() != nullptr; }
bool Window::is_closing() const { return state_->closing; }
bool Window::is_destroyed() const { return state_->destroyed; }
Window* Window::owner() const { return state_->owner; }

void Window::begin_drag(ScreenPoint pointer) {
  if (!state_->destroyed && state_->window_unit) state_->window_unit->begin_drag(pointer);
}

}  // namespace rt
