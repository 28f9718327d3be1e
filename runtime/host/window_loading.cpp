// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and destroying windows.
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "runtime/host/runtime.h"
#include "runtime/host/window_state.h"
#include "runtime/host/window_unit.h"

namespace rt {
namespace {

// Frees a destroyed window once control is back in the event loop: the window
// may be destroyed from inside one of its own units' handlers, whose frames
// are still on the stack.
class WindowReaper : public QObject {
 public:
  explicit WindowReaper(std::unique_ptr<Window> window) : window_(std::move(window)) {}

 private:
  std::unique_ptr<Window> window_;
};

// Creates no unit when its container does not exist (its parent was refused
// or is missing).
QWidget* container_for(const Window& window, const format::ControlRecord& record) {
  if (record.parent == 0) return window.client_area();
  Unit* parent = window.unit(record.parent);
  return parent ? parent->container_for(record.id) : nullptr;
}

std::span<const std::uint8_t> stored_block(const StoredWindow& stored, std::size_t record) {
  return record < stored.type_blocks.size() ? stored.type_blocks[record] : std::span<const std::uint8_t>();
}

}  // namespace

std::unique_ptr<Window> Runtime::create_window(const StoredWindow& stored, Window* owner) {
  const auto& records = stored.stored.records;
  if (records.empty()) return nullptr;
  std::unique_ptr<Window> window(new Window);
  window->state_ = std::make_unique<Window::State>();
  Window::State& state = *window->state_;
  state.runtime = this;
  state.stored = &stored;
  state.owner = owner;

  const UnitType* window_type = types_.find(records[0].unit_type);
  if (window_type == nullptr || records[0].unit_type != kWindowUnitType || !window_type->create) return nullptr;
  std::unique_ptr<Unit> window_unit =
      window_type->create({*window, records[0], owner ? owner->widget() : nullptr, stored_block(stored, 0)});
  auto* as_window = dynamic_cast<WindowUnit*>(window_unit.get());
  if (as_window == nullptr || as_window->widget() == nullptr) return nullptr;
  state.window_unit = as_window;
  state.by_id[records[0].id] = as_window;
  state.record_index[records[0].id] = 0;
  state.units.push_back(std::move(window_unit));
  as_window->widget()->setGeometry(records[0].left, records[0].top, std::max(records[0].width, 0),
                                   std::max(records[0].height, 0));

  // Controls in stored order; one whose container comes later in the list is
  // created on a later pass, once its container exists.
  std::vector<std::size_t> pending;
  for (std::size_t i = 1; i < records.size(); ++i) pending.push_back(i);
  bool progress = true;
  while (!pending.empty() && progress) {
    progress = false;
    std::vector<std::size_t> later;
    for (std::size_t i : pending) {
      const format::ControlRecord& record = records[i];
      const bool parent_known = record.parent == 0 || state.by_id.count(record.parent) != 0;
      if (!parent_known) {
        later.push_back(i);
        continue;
      }
      progress = true;
      QWidget* container = container_for(*window, record);
      const UnitType* type = types_.find(record.unit_type);
      if (container == nullptr || type == nullptr || !type->create) continue;
      // A type that refuses its block creates nothing; the window goes on.
      std::unique_ptr<Unit> unit = type->create({*window, record, container, stored_block(stored, i)});
      if (!unit) continue;
      state.by_id[record.id] = unit.get();
      state.record_index[record.id] = i;
      state.units.push_back(std::move(unit));
    }
    pending = std::move(later);
  }

  for (const auto& unit : state.units) {
    if (unit->widget() != nullptr && handles_.count(unit.get()) == 0) {
      const std::int32_t handle = next_handle_;
      next_handle_ += 4;
      handles_[unit.get()] = handle;
      units_by_handle_[handle] = unit.get();
    }
  }
  for (const auto& unit : state.units) unit->finish_creation();
  return window;
}

bool Runtime::load_window(std::uint32_t window_id, Window* owner, bool modal) {
  const StoredWindow* stored = stored_window(window_id);
  if (stored == nullptr || shutting_down_) return false;
  if (Window* loaded = loaded_window(window_id)) {
    if (loaded->is_closing() || !loaded->is_loaded()) {
      destroy_now(*loaded);
    } else {
      activate(*loaded);
      return true;
    }
  }

  // What is already waiting happens before the new window exists; what the
  // window's creation itself causes reaches no handler.
  const std::uint32_t owner_id = owner != nullptr ? owner->id() : 0;
  QCoreApplication::processEvents();
  // What ran may have destroyed the owner, or loaded this very window.
  if (owner_id != 0) {
    owner = loaded_window(owner_id);
    if (owner == nullptr || !owner->is_loaded()) return false;
  }
  if (Window* loaded = loaded_window(window_id)) {
    if (!loaded->is_closing() && loaded->is_loaded()) {
      activate(*loaded);
      return true;
    }
    destroy_now(*loaded);
  }
  if (shutting_down_) return false;
  raise_suppression();
  std::unique_ptr<Window> created = create_window(*stored, owner);
  Window* window = created.get();
  if (window != nullptr) {
    if (modal) {
      for (const auto& [id, other] : loaded_) {
        QWidget* w = other->widget();
        if (w != nullptr && w->isEnabled()) {
          w->setEnabled(false);
          window->state_->disabled_by_modal.emplace_back(w);
        }
      }
    }
    loaded_[window_id] = std::move(created);
    if (stored->stored.records[0].flags & format::kFlagVisible) window->state_->window_unit->show_initially();
  }
  QCoreApplication::processEvents();
  lower_suppression();
  if (window == nullptr) return false;

  for (std::int32_t event : {0, 3, 4}) {
    if (loaded_window(window_id) != window || window->is_destroyed()) break;
    window->window_unit().raise_event(event);
  }
  return true;
}

void Runtime::activate(Window& window) {
  QWidget* w = window.widget();
  if (w == nullptr) return;
  if (w->isMinimized()) {
    w->showNormal();
  } else {
    w->raise();
    w->activateWindow();
  }
}

bool Runtime::close_by_user(Window& window) {
  if (window.is_destroyed()) return true;
  const std::optional<std::int64_t> answer = window.window_unit().raise_event(1);
  if (answer && *answer == 0) return false;
  if (!window.is_destroyed()) destroy_now(window);
  return true;
}

void Runtime::destroy_window(Window& window, bool at_once) {
  if (window.is_destroyed()) return;
  if (at_once) {
    destroy_now(window);
    return;
  }
  window.state_->closing = true;
  // The close request arrives like any other message, after what is waiting.
  QPointer<QWidget> target = window.widget();
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [this, target] {
        if (!target) return;
        if (Window* w = window_of_widget(target.data())) w->window_unit().private_message(kCloseRequest, 0, 0);
      },
      Qt::QueuedConnection);
}

void Runtime::destroy_now(Window& window) {
  if (window.is_destroyed()) return;
  // Owned windows go first, with their own owned windows.
  for (Window* other : loaded_windows()) {
    if (other->owner() == &window) destroy_now(*other);
  }
  Window::State& state = *window.state_;
  QWidget* top = window.widget();
  state.destroyed = true;
  for (const auto& unit : state.units) {
    auto it = handles_.find(unit.get());
    if (it != handles_.end()) {
      units_by_handle_.erase(it->second);
      handles_.erase(it);
    }
  }
  for (const QPointer<QWidget>& w : state.disabled_by_modal) {
    if (w) w->setEnabled(true);
  }
  if (top != nullptr) {
    top->hide();
    // Detached from its owner, the widget no longer goes when the owner's does.
    if (top->parentWidget() != nullptr) top->setParent(nullptr, top->windowFlags());
  }

  std::unique_ptr<Window> owned;
  for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
    if (it->second.get() == &window) {
      owned = std::move(it->second);
      loaded_.erase(it);
      break;
    }
  }
  if (owned) (new WindowReaper(std::move(owned)))->deleteLater();

  if (!any_live_window() && loop_started_) post_quit();
}

}  // namespace rt
