// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/host/runtime.h"

#include <QCoreApplication>
#include <QDir>

#include "runtime/external/external.h"
#include "runtime/fatal/fatal.h"
#include "runtime/host/error_box.h"
#include "runtime/host/library.h"
#include "runtime/host/window_state.h"

namespace rt {

// Constructed on the first call and kept for the whole process.
Runtime& Runtime::instance() {
  static Runtime runtime;
  return runtime;
}

void Runtime::set_header(const ProgramHeader& header) { header_ = header; }

// The thread is recorded and the error box installed first, so that a fatal error in the later
// steps reaches the box.
void Runtime::initialize() {
  thread_ = std::this_thread::get_id();
  install_error_box();

  // The header words the runtime keeps; nothing else reads them.
  build_kind_ = header_.build_kind;
  reserved_ = header_.reserved;
  third_word_ = header_.third_word + 1;

  // Relative file names are the program's own files.
  if (QCoreApplication::instance() != nullptr) QDir::setCurrent(QCoreApplication::applicationDirPath());

  // The external function table is only named here; nothing is bound yet.
  if (!header_.external_functions.empty()) {
    external::initialize(header_.external_functions);
  }

  // Libraries are numbered by position from 1; a null entry is skipped but still takes its number.
  // A type with code 7 from the second library is registered as (2 << 16) | 7 = 0x00020007, after
  // that library was told it is starting.
  libraries_.clear();
  for (std::size_t i = 0; i < header_.libraries.size(); ++i) {
    const Library* library = header_.libraries[i];
    if (library == nullptr) continue;
    if (library->notify) library->notify(kLibraryStarting);
    const auto number = static_cast<std::uint32_t>(i + 1);
    for (UnitType type : library->unit_types) {
      type.code = (number << 16) | (type.code & 0xFFFFu);
      types_.add(std::move(type));
    }
  }
  // The kept list is the header's own, null entries included.
  libraries_ = header_.libraries;

  if (!header_.templates.empty()) read_templates();
}

// Any format error in the segment is fatal; the type blocks are spans into the header's template
// data, not copies.
void Runtime::read_templates() {
  constexpr std::string_view kTemplateError = "载入窗口模板数据段出错!";
  format::SegmentInPlace segment;
  try {
    segment = format::read_segment_in_place(header_.templates);
  } catch (const format::FormatError&) {
    fatal_error(0, kTemplateError);
  }
  for (std::size_t w = 0; w < segment.segment.windows.size(); ++w) {
    format::WindowTemplate& stored = segment.segment.windows[w];
    StoredWindow window;
    window.type_blocks = std::move(segment.type_blocks[w]);
    for (const format::ControlRecord& record : stored.records) {
      std::vector<StoredBinding> bindings;
      for (const format::EventBinding& binding : record.events) {
        StoredBinding resolved{binding.event, nullptr};
        // An offset is an index into the handler table, so it must be below its size; kNoRoutine
        // leaves the handler null, which dispatch treats as unbound.
        if (binding.routine_offset != format::kNoRoutine) {
          // A position past the end of the handler table names no routine of
          // this program: the template is broken.
          if (binding.routine_offset >= header_.code_base.size()) fatal_error(0, kTemplateError);
          resolved.handler = &header_.code_base[binding.routine_offset];
        }
        bindings.push_back(resolved);
      }
      // One binding list per control record, in record order, so a record's position indexes both
      // the records and its bindings.
      window.bindings.push_back(std::move(bindings));
    }
    const std::uint32_t id = stored.window_id;
    window.stored = std::move(stored);
    // A later template with the same window id replaces the earlier one.
    templates_.insert_or_assign(id, std::move(window));
  }
}

const StoredWindow* Runtime::stored_window(std::uint32_t window_id) const {
  auto it = templates_.find(window_id);
  return it == templates_.end() ? nullptr : &it->second;
}

Window* Runtime::loaded_window(std::uint32_t window_id) const {
  auto it = loaded_.find(window_id);
  return it == loaded_.end() ? nullptr : it->second.get();
}

std::vector<Window*> Runtime::loaded_windows() const {
  std::vector<Window*> out;
  for (const auto& [id, w] : loaded_) out.push_back(w.get());
  return out;
}

// The map can still hold windows that are no longer loaded; only loaded ones count as live.
bool Runtime::any_live_window() const {
  for (const auto& [id, w] : loaded_) {
    if (w->is_loaded()) return true;
  }
  return false;
}

// A linear scan; a window without a widget never matches, even for a null argument.
Window* Runtime::window_of_widget(const QObject* widget) const {
  for (const auto& [id, w] : loaded_) {
    if (w->widget() != nullptr && w->widget() == widget) return w.get();
  }
  return nullptr;
}

std::int32_t Runtime::handle_of(const Unit& unit) const {
  auto it = handles_.find(&unit);
  return it == handles_.end() ? 0 : it->second;
}

// A handle whose unit has lost its widget counts as gone, which is how run_idle_routines drops
// entries of destroyed windows.
Unit* Runtime::unit_by_handle(std::int32_t handle) const {
  auto it = units_by_handle_.find(handle);
  if (it == units_by_handle_.end() || it->second->widget() == nullptr) return nullptr;
  return it->second;
}

void Runtime::add_idle_routine(std::int32_t window_handle, std::function<void(std::intptr_t)> routine,
                               std::intptr_t argument) {
  idle_.push_back({window_handle, std::move(routine), argument});
}

// Suppression is raised for the whole teardown, so no destroyed window raises an event into a
// handler; it is set back to 0 at the end.
void Runtime::reset() {
  ++suppression_;
  while (!loaded_.empty()) {
    // Each window leaves the map before it is marked destroyed and freed, so a lookup made while
    // it is torn down no longer finds it.
    std::unique_ptr<Window> w = std::move(loaded_.begin()->second);
    loaded_.erase(loaded_.begin());
    w->state_->destroyed = true;
  }
  // Owned windows' widgets are children of their owners' widgets; freeing in
  // any order is safe because every window unit holds its widget guarded.
  templates_.clear();
  // A fresh registry drops every registered type, those added by libraries included.
  types_ = UnitTypeRegistry();
  libraries_.clear();
  cleanup_ = nullptr;
  source_ = {};
  loop_started_ = quit_posted_ = shutting_down_ = false;
  loop_running_ = false;
  idle_.clear();
  units_by_handle_.clear();
  handles_.clear();
  release_steps_.clear();
  header_ = ProgramHeader{};
  suppression_ = 0;
}

}  // namespace rt
