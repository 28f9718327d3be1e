// SPDX-License-Identifier: GPL-3.0-or-later
// What the toolkit backend does for the host beyond its windows: run the
// event loop, time repeating ticks, hand a task to the loop, say a warning
// where the toolkit says its own, and show the runtime error box. The program links one backend (runtime/qt/ for Qt,
// target trainer_backend), which defines these.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace rt::backend {

// Runs the toolkit's event loop until quit_event_loop; `idle` runs each time
// the loop has handled what was queued and is about to wait.
void run_event_loop(const std::function<void()>& idle);
// Ends the loop run_event_loop runs, once control is back in it (not inside a
// loop nested in it, such as a dialog's). Nothing when none runs.
void quit_event_loop();

// A timer that expires every period from the event loop, until stopped.
// Destroying it inside its own expiry is allowed.
class RepeatingTimer {
 public:
  virtual ~RepeatingTimer() = default;
  // (Re)starts the countdown with this period, in milliseconds.
  virtual void start(std::int32_t period_ms) = 0;
  virtual void stop() = 0;
  virtual bool active() const = 0;
};
std::unique_ptr<RepeatingTimer> make_repeating_timer(std::function<void()> expired);

// Runs `task` from the event loop, after what the loop has queued already,
// never from inside the caller. False (and `task` dropped) when there is no
// event loop to run it.
bool post_to_event_loop(std::function<void()> task);

// Says a warning of one part of the runtime (`category`, a name with static
// lifetime such as "trainer.hotkeys"), as the toolkit says its own.
void warn(const char* category, const std::string& text);

// Shows the runtime error box with its caption and text (lines broken by
// "\r\n") and waits until it is closed. False when it cannot be shown from
// here (no toolkit, or not the toolkit's thread): the caller echoes the text.
bool show_error_box(const std::string& caption, const std::string& text);

}  // namespace rt::backend
