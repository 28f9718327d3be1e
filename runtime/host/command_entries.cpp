// SPDX-License-Identifier: GPL-3.0-or-later
// Property access and the window commands.
#include <QWidget>

#include "runtime/api.h"
#include "runtime/fatal/fatal.h"
#include "runtime/host/runtime.h"
#include "runtime/host/unit.h"
#include "runtime/host/window.h"

namespace rt {
namespace {

// Shared message for a window or unit that cannot be found, used by the property, handle and
// window-command entries.
constexpr std::string_view kNotLoaded = "指定窗口或窗口组件不存在或尚未载入";
// Property indices below this need only a known unit; from this index on, the window must also
// have its widget.
constexpr int kFirstOwnProperty = 8;

// The unit a property access names, with the access rules checked.
Unit& property_unit(std::uint32_t window_id, std::uint32_t control_id, int index) {
  // Only the loaded-window map is consulted, without checking is_loaded, unlike
  // loaded_window_or_fatal; control id 0 names the window's own unit.
  Window* window = Runtime::instance().loaded_window(window_id);
  if (window == nullptr) fatal_error(0, "未载入欲访问窗口组件所在的窗口");
  Unit* unit = control_id == 0 ? &window->window_unit() : window->unit(control_id);
  if (unit == nullptr) fatal_error(0, kNotLoaded);
  if (index >= kFirstOwnProperty && window->widget() == nullptr) fatal_error(0, "指定窗口尚未载入");
  return *unit;
}

// Stricter than property_unit: a window still in the map but no longer loaded is fatal here too.
Window& loaded_window_or_fatal(const ControlRef& ref) {
  Window* window = Runtime::instance().loaded_window(ref.window_id);
  if (window == nullptr || !window->is_loaded()) fatal_error(0, kNotLoaded);
  return *window;
}

}  // namespace

Value get_control_property(std::uint32_t window_id, std::uint32_t control_id, int index) {
  return property_unit(window_id, control_id, index).get_property(index);
}

void set_control_property(std::uint32_t window_id, std::uint32_t control_id, int index, const Value& value) {
  property_unit(window_id, control_id, index).set_property(index, value);
}

// Fatal unless the unit exists, has a widget and has a nonzero entry in the runtime's handle
// table, since 0 is what handle_of returns for a unit without a handle.
std::int32_t get_window_handle(const ControlRef& ref) {
  Window& window = loaded_window_or_fatal(ref);
  Unit* unit = ref.control_id == 0 ? &window.window_unit() : window.unit(ref.control_id);
  const std::int32_t handle = unit ? Runtime::instance().handle_of(*unit) : 0;
  if (unit == nullptr || unit->widget() == nullptr || handle == 0) fatal_error(0, kNotLoaded);
  return handle;
}

// A missing parent means no owner; a parent that is not loaded makes this return false without
// trying to load the window.
bool load_window(const ControlRef& window, const Value& parent, bool modal) {
  Runtime& runtime = Runtime::instance();
  Window* owner = nullptr;
  if (!parent.is_missing()) {
    owner = runtime.loaded_window(parent.as_control().window_id);
    if (owner == nullptr || !owner->is_loaded()) return false;
  }
  // A modal window belongs to no owner: every other window is disabled instead.
  return runtime.load_window(window.window_id, modal ? nullptr : owner, modal);
}

// A loaded window without a widget is left as it is.
void minimize_window(const ControlRef& ref) {
  Window& window = loaded_window_or_fatal(ref);
  if (QWidget* widget = window.widget()) widget->showMinimized();
}

// Whether the window closes now or through a posted close request is left to
// Runtime::destroy_window.
void destroy_window(const ControlRef& ref, bool at_once) {
  Window& window = loaded_window_or_fatal(ref);
  Runtime::instance().destroy_window(window, at_once);
}

}  // namespace rt
