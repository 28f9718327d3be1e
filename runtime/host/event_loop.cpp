// SPDX-License-Identifier: GPL-3.0-or-later
// The event loop on Qt's: idle routines whenever the queue runs empty, and an
// end when the quit is posted.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

#include "runtime/host/runtime.h"

namespace rt {

void Runtime::run_event_loop() {
  loop_started_ = true;
  if (!any_live_window()) return;
  if (quit_posted_) {
    quit_posted_ = false;
    return;
  }
  QEventLoop loop;
  loop_ = &loop;
  QMetaObject::Connection idle;
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    idle = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop,
                            [this] { run_idle_routines(); });
  }
  loop.exec();
  QObject::disconnect(idle);
  loop_ = nullptr;
  quit_posted_ = false;
}

void Runtime::post_quit() {
  quit_posted_ = true;
  if (loop_ != nullptr) loop_->exit(0);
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
