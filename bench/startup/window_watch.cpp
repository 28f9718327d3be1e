// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/startup/window_watch.h"

#include <poll.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>

namespace startup_bench {
namespace {

// xcb gives replies, events and errors as malloc'd blocks that the caller must free, so this
// deleter lets one Reply type own any of them; unique_ptr never calls it for a null pointer.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

}  // namespace

// A null display name means DISPLAY is used, but the root taken below is always that of the first
// screen in the setup.
WindowWatch::WindowWatch() {
  connection_ = xcb_connect(nullptr, nullptr);
  // xcb_connect returns a connection object even when it fails, and that object must still be
  // disconnected, which is why the error path calls xcb_disconnect before throwing.
  if (xcb_connection_has_error(connection_)) {
    xcb_disconnect(connection_);
    throw std::runtime_error("cannot connect to the X server");
  }
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  root_ = xcb_setup_roots_iterator(setup).data->root;
  // The server's image byte order decides how wait_for_pixels unpacks each pixel it reads back.
  lsb_first_ = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  // The checked request, together with xcb_request_check, waits for the server's answer, so a
  // refusal is thrown here instead of arriving later among the events.
  Reply<xcb_generic_error_t> error(
      xcb_request_check(connection_, xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &mask)));
  if (error) {
    xcb_disconnect(connection_);
    throw std::runtime_error("cannot watch the root window");
  }
}

WindowWatch::~WindowWatch() { xcb_disconnect(connection_); }

// measure_start calls this before each spawn, so a MapNotify still queued from an earlier run
// cannot be taken for the new program's window.
void WindowWatch::drain() {
  while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
  }
}

xcb_window_t WindowWatch::wait_for_map(int width, int height, Clock::time_point deadline,
                                       const std::function<bool()>& alive, Clock::time_point& mapped_at) {
  const int fd = xcb_get_file_descriptor(connection_);
  for (;;) {
    while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
      // Masking off the top bit also accepts MapNotify events that a client sent itself with
      // SendEvent.
      if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) continue;
      // The time is taken before the geometry round trip, so the wait for that reply is not
      // counted in the mapped time.
      const Clock::time_point seen = Clock::now();
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
      if (map->event != root_) continue;
      Reply<xcb_get_geometry_reply_t> geometry(
          xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, map->window), nullptr));
      // A null reply means the window is already gone. The size test skips any other top-level
      // window, such as one of a different size mapped first; the trainer is looked for at
      // 637x467.
      if (geometry && geometry->width == width && geometry->height == height) {
        mapped_at = seen;
        return map->window;
      }
    }
    if (xcb_connection_has_error(connection_)) throw std::runtime_error("the X server went away");
    // The remaining time is truncated to whole milliseconds, so with less than 1 ms left the wait
    // gives XCB_NONE.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || !alive()) return XCB_NONE;
    // Wake at least every 50 ms to notice a program that ended without a window.
    pollfd wait{fd, POLLIN, 0};
    // poll's result is not checked: the loop polls for events again either way, and then tests the
    // deadline and whether the program is still alive.
    poll(&wait, 1, static_cast<int>(std::min<long long>(left, 50)));
  }
}

bool WindowWatch::wait_for_pixels(xcb_window_t window, const std::vector<PixelSample>& samples,
                                  Clock::time_point deadline, const std::function<bool()>& alive,
                                  std::chrono::microseconds interval, Clock::time_point& painted_at) {
  // These cookies are reused for every reading, one per sample point.
  std::vector<xcb_get_image_cookie_t> cookies(samples.size());
  for (;;) {
    // All requests at once, then the replies: one round trip per reading.
    for (std::size_t i = 0; i < samples.size(); ++i) {
      // Each request is a 1x1 image at the sample point, with every plane (~0u).
      cookies[i] = xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(samples[i].x),
                                 static_cast<std::int16_t>(samples[i].y), 1, 1, ~0u);
    }
    bool all_equal = true;
    bool window_gone = false;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      xcb_generic_error_t* raw_error = nullptr;
      // When the request fails, the error is freed through the second Reply.
      Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(connection_, cookies[i], &raw_error));
      Reply<xcb_generic_error_t> error(raw_error);
      // A failed request or a reply with fewer than three data bytes counts as the window being
      // gone. The remaining replies are still read so that no cookie is left pending.
      if (!image || xcb_get_image_data_length(image.get()) < 3) {
        window_gone = true;
        continue;
      }
      const std::uint8_t* data = xcb_get_image_data(image.get());
      // With LSB-first order, the bytes B, G, R sit at data[0..2]; for example 0x10, 0x20, 0x30
      // give 0x302010. Otherwise R, G, B are taken from data[1..3].
      const std::uint32_t rgb = lsb_first_ ? (data[2] << 16 | data[1] << 8 | data[0])
                                           : (static_cast<std::uint32_t>(data[1]) << 16 | data[2] << 8 | data[3]);
      if (rgb != samples[i].rgb) all_equal = false;
    }
    if (!window_gone && all_equal) {
      painted_at = Clock::now();
      return true;
    }
    if (xcb_connection_has_error(connection_)) throw std::runtime_error("the X server went away");
    // The deadline is tested only after a full reading, so at least one reading happens even if
    // the deadline has already passed.
    if (window_gone || Clock::now() >= deadline || !alive()) return false;
    std::this_thread::sleep_for(interval);
  }
}

}  // namespace startup_bench
