// SPDX-License-Identifier: GPL-3.0-or-later
// The event loop on the toolkit's: idle routines whenever the queue runs
// empty, and an end when the quit is posted.
#include "runtime/host/backend.h"
#include "runtime/host/runtime.h"

namespace rt {

void Runtime::run_event_loop() {
  loop_started_ = true;
  if (!any_live_window()) return;
  if (quit_posted_) {
    quit_posted_ = false;
    return;
  }
  loop_running_ = true;
  backend::run_event_loop([this] { run_idle_routines(); });
  loop_running_ = false;
  quit_posted_ = false;
}

void Runtime::post_quit() {
  quit_posted_ = true;
  if (loop_running_) backend::quit_event_loop();
}

void Runtime::run_idle_routines() {
  // Newest first; an entry whose window is gone is dropped. A routine may add
  // entries: those wait for the next idle moment.
  for (std::size_t i = idle_.size(); i-- > 0;) {
    if (i >= idle_.size()) continue;
    if (unit_by_handle(idle_[i].window_handle) == nullptr) {
      idle_.erase(idle_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    auto routine = idle_[i].routine;
    routine(idle_[i].argument);
  }
}

}  // namespace rt
