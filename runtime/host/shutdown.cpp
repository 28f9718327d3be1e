// SPDX-License-Identifier: GPL-3.0-or-later
// The shutdown, in its order.
#include <cstdio>
#include <cstdlib>

#include <QWidget>

#include "runtime/external/external.h"
#include "runtime/host/library.h"
#include "runtime/host/runtime.h"
#include "runtime/host/window_state.h"
#include "runtime/host/window_unit.h"
#include "runtime/sound/sound.h"

namespace rt {

void Runtime::shutdown(int exit_code, bool after_fatal_error) {
  ++suppression_;
  if (std::this_thread::get_id() != thread_) {
    // Nothing of the runtime may be touched from another thread: unless the
    // runtime's own thread is already shutting down, end the process here.
    if (!shutting_down_) {
      std::fflush(nullptr);
      std::_Exit(exit_code);
    }
    return;
  }
  if (shutting_down_) return;
  shutting_down_ = true;

  idle_.clear();
  std::map<std::uint32_t, std::unique_ptr<Window>> windows = std::move(loaded_);
  loaded_.clear();
  units_by_handle_.clear();
  handles_.clear();
  for (auto& [id, window] : windows) {
    window->state_->destroyed = true;
    if (QWidget* top = window->state_->window_unit ? window->state_->window_unit->widget() : nullptr) {
      top->hide();
    }
  }
  if (after_fatal_error) {
    // The process ends right after this; the windows' handlers may still be
    // on the stack, so they are left as they are (hidden) rather than freed.
    for (auto& [id, window] : windows) static_cast<void>(window.release());
    cleanup_ = nullptr;
  } else {
    windows.clear();
  }

  if (void (*cleanup)() = cleanup_) {
    cleanup_ = nullptr;
    cleanup();
  }

  for (const Library* library : libraries_) {
    if (library != nullptr && library->notify) library->notify(kLibraryEnding);
  }
  libraries_.clear();

  external::shutdown();

  for (auto& step : release_steps_) step();
  release_steps_.clear();
  sound::close_device();
  static_cast<void>(exit_code);
}

}  // namespace rt
