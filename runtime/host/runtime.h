// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime: one instance per process. It keeps the program header, the
// stored windows read from the template segment, the loaded windows, the unit
// types, the event-suppression counter and the handle table, and it drives
// loading, destroying, the event loop and the shutdown.
//
// Everything here runs on the thread that started the runtime.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <thread>
#include <unordered_map>
#include <vector>

#include "runtime/format/segment.h"
#include "runtime/host/events.h"
#include "runtime/host/unit_type.h"
#include "runtime/program.h"

class QObject;

namespace rt {

class Unit;
class Window;

// A stored window with its event bindings resolved against the handler table.
struct StoredBinding {
  std::int32_t event = 0;
  const HandlerEntry* handler = nullptr;  // null: no routine
};
struct StoredWindow {
  format::WindowTemplate stored;
  std::vector<std::vector<StoredBinding>> bindings;  // per control record
  // Per control record, its type block inside the header's template segment,
  // which the program keeps for the whole run: the pictures are not copied.
  std::vector<std::span<const std::uint8_t>> type_blocks;
};

class Runtime {
 public:
  static Runtime& instance();

  // Start. The header is kept (its spans point at the program's own data).
  void set_header(const ProgramHeader& header);
  const ProgramHeader& header() const { return header_; }
  void initialize();  // the steps of initialize_runtime, in order
  void set_cleanup_routine(void (*routine)()) { cleanup_ = routine; }
  bool has_cleanup_routine() const { return cleanup_ != nullptr; }

  UnitTypeRegistry& unit_types() { return types_; }
  const StoredWindow* stored_window(std::uint32_t window_id) const;
  std::size_t stored_window_count() const { return templates_.size(); }

  // Loaded windows.
  Window* loaded_window(std::uint32_t window_id) const;
  std::vector<Window*> loaded_windows() const;
  bool any_live_window() const;
  Window* window_of_widget(const QObject* widget) const;

  // Loads the window (or activates it when it is loaded already); false when
  // it is not stored or cannot be created. `owner`: the window that owns it.
  bool load_window(std::uint32_t window_id, Window* owner = nullptr, bool modal = false);
  // Marks the window as closing and posts it the close request, or destroys it
  // at once. Destroying takes the windows it owns along and, when no live
  // window remains after the loop has started, posts the quit.
  void destroy_window(Window& window, bool at_once);
  // A user's close (window manager, Esc): raises event 1, whose result 0 keeps
  // the window open; otherwise destroys it. Returns whether it closed.
  bool close_by_user(Window& window);

  void run_event_loop();
  bool loop_started() const { return loop_started_; }
  bool quit_posted() const { return quit_posted_; }

  // Idle routines run, newest first, whenever the event queue is empty; an
  // entry whose window handle no longer names a live unit is dropped.
  void add_idle_routine(std::int32_t window_handle, std::function<void(std::intptr_t)> routine,
                        std::intptr_t argument);

  // Event suppression: while the counter is not 0 no event reaches a handler.
  int suppression() const { return suppression_; }
  void raise_suppression() { ++suppression_; }
  void lower_suppression() {
    if (suppression_ > 0) --suppression_;
  }

  // Handles: a number for every unit that has a native widget.
  std::int32_t handle_of(const Unit& unit) const;
  Unit* unit_by_handle(std::int32_t handle) const;

  // Something to release at shutdown (tray icons, players).
  void on_release(std::function<void()> step) { release_steps_.push_back(std::move(step)); }

  // The shutdown: suppression raised, windows and idle list emptied, the
  // clean-up routine run once (not after a fatal error), libraries told,
  // external modules freed, remaining resources released.
  void shutdown(int exit_code, bool after_fatal_error);
  bool shutting_down() const { return shutting_down_; }

  // Forgets everything (windows, templates, types, counters) so that a test
  // can start another program in the same process.
  void reset();

 private:
  friend class Window;
  friend std::int32_t raise_event(EventRecord&);
  friend std::int32_t raise_typed_event(TypedEventRecord&);
  friend EventSource current_event_source();

  Runtime() = default;
  void read_templates();
  std::unique_ptr<Window> create_window(const StoredWindow& stored, Window* owner);
  void activate(Window& window);
  void destroy_now(Window& window);
  void post_quit();
  void run_idle_routines();
  const HandlerEntry* find_handler(const Window& window, const Unit& unit, std::int32_t event) const;
  std::int32_t dispatch(std::uint32_t window_id, std::uint32_t control_id, std::int32_t event,
                        const std::vector<std::int32_t>& args, std::optional<std::int64_t>& result);

  ProgramHeader header_;
  std::uint32_t build_kind_ = 0, reserved_ = 0, third_word_ = 0;
  std::map<std::uint32_t, StoredWindow> templates_;
  std::map<std::uint32_t, std::unique_ptr<Window>> loaded_;
  UnitTypeRegistry types_;
  std::vector<const Library*> libraries_;
  void (*cleanup_)() = nullptr;
  int suppression_ = 0;
  EventSource source_;
  bool loop_started_ = false;
  bool quit_posted_ = false;
  bool shutting_down_ = false;
  bool loop_running_ = false;  // the event loop runs (see run_event_loop)
  struct IdleRoutine {
    std::int32_t window_handle;
    std::function<void(std::intptr_t)> routine;
    std::intptr_t argument;
  };
  std::vector<IdleRoutine> idle_;
  std::unordered_map<std::int32_t, Unit*> units_by_handle_;
  std::unordered_map<const Unit*, std::int32_t> handles_;
  std::int32_t next_handle_ = 0x00010010;
  std::vector<std::function<void()>> release_steps_;
  std::thread::id thread_ = std::this_thread::get_id();
};

}  // namespace rt
