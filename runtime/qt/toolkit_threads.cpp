// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt/toolkit_threads.h"

#include <QAccessible>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace rt {

bool room_for_toolkit_threads() {
  // Both run at once, as the toolkit's two threads will.
  std::mutex lock;
  std::condition_variable released;
  bool release = false;
  const auto wait_for_release = [&] {
    std::unique_lock hold(lock);
    released.wait(hold, [&] { return release; });
  };
  std::thread first;
  std::thread second;
  bool room = true;
  try {
    first = std::thread(wait_for_release);
    second = std::thread(wait_for_release);
  } catch (const std::system_error&) {
    room = false;
  }
  {
    std::lock_guard hold(lock);
    release = true;
  }
  released.notify_all();
  if (first.joinable()) first.join();
  if (second.joinable()) second.join();
  return room;
}

void start_toolkit_threads() {
  // The accessibility bridge connects to the session bus, which starts the
  // D-Bus thread; the first button's text would do the same a moment later.
  static_cast<void>(QAccessible::isActive());
}

}  // namespace rt
