// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/trainer_load/focus_switching.h"

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "bench/trainer_load/cpu_time.h"
#include "platform/linux/x11/atoms.h"

namespace trainer_load {
namespace {

using Clock = std::chrono::steady_clock;

// Reads the first 32-bit window value of a root-window property; gives 0 when there is no reply or
// the value holds under four bytes, so an unset property reads as no window.
std::uint32_t root_window_property(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom) {
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, root, atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
  std::uint32_t value = 0;
  if (reply && xcb_get_property_value_length(reply) >= 4) value = *static_cast<std::uint32_t*>(xcb_get_property_value(reply));
  // The reply is allocated by xcb and may be null; free handles both cases.
  std::free(reply);
  return value;
}

void pause_ms(int milliseconds) {
  // Splits the span into seconds and nanoseconds: 1500 ms gives {1, 500000000}.
  const timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
  nanosleep(&pause, nullptr);
}

}  // namespace

WindowManager::WindowManager() {
  connection_ = xcb_connect(nullptr, nullptr);
  // The destructor does not run when the constructor throws, so each failure path closes the
  // connection itself.
  if (xcb_connection_has_error(connection_)) {
    xcb_disconnect(connection_);
    throw std::runtime_error("cannot connect to the X server");
  }
  root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  active_atom_ = platform::x11::intern_atom(connection_, "_NET_ACTIVE_WINDOW");
  const char* display = std::getenv("DISPLAY");
  std::string error;
  if (!testx::start_window_manager(openbox_, display != nullptr ? display : "", error, /*quiet=*/true)) {
    xcb_disconnect(connection_);
    throw std::runtime_error(error + " (tools/setup.sh installs openbox)");
  }
}

WindowManager::~WindowManager() {
  openbox_.stop();
  xcb_disconnect(connection_);
}

xcb_window_t WindowManager::active_window() { return root_window_property(connection_, root_, active_atom_); }

void WindowManager::activate(xcb_window_t window) {
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = window;
  request.type = active_atom_;
  request.data.data32[0] = 2;  // from a pager: the request is the user's
  request.data.data32[1] = XCB_CURRENT_TIME;
  // Sent to the root with the substructure masks so that the window manager, which redirects the
  // root's substructure, receives the request.
  xcb_send_event(connection_, 0, root_,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(connection_);
  // The window manager acts on its own time, so the property is polled every millisecond for up to
  // five seconds before giving up.
  const auto limit = Clock::now() + std::chrono::seconds(5);
  while (active_window() != window) {
    if (Clock::now() > limit) throw std::runtime_error("the window manager did not make the window active");
    pause_ms(1);
  }
}

FocusCpu measure_focus_cpu(WindowManager& window_manager, pid_t trainer, xcb_window_t game_window,
                           xcb_window_t other_window, int seconds) {
  FocusCpu result;
  // Schedstat run time as a percent of one core: 0.05 s of CPU over 10 s of wall time gives 0.5.
  const auto share = [](const CpuTime& before, const CpuTime& after, Clock::duration wall) {
    return 100.0 * (after.schedstat_seconds - before.schedstat_seconds) /
           std::chrono::duration<double>(wall).count();
  };
  window_manager.activate(game_window);
  {
    const CpuTime before = cpu_time_of(trainer);
    const Clock::time_point start = Clock::now();
    pause_ms(seconds * 1000);
    result.still_percent = share(before, cpu_time_of(trainer), Clock::now() - start);
  }
  const CpuTime before = cpu_time_of(trainer);
  const Clock::time_point start = Clock::now();
  Clock::time_point next = start;
  const Clock::time_point end = start + std::chrono::seconds(seconds);
  while (Clock::now() < end) {
    // An even count makes the other window active and an odd one the game's, so the first change
    // moves away from the game's window.
    window_manager.activate(result.switches % 2 == 0 ? other_window : game_window);
    ++result.switches;
    next += std::chrono::milliseconds(100);
    // Sleeping until an absolute point keeps the ten-a-second rhythm even though each activation
    // takes time.
    std::this_thread::sleep_until(next);
  }
  result.switching_percent = share(before, cpu_time_of(trainer), Clock::now() - start);
  // Leaves the game's window active for what runs next.
  window_manager.activate(game_window);
  return result;
}

}  // namespace trainer_load
