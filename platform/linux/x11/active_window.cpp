// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/x11/active_window.h"

#include "platform/linux/x11/atoms.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform::x11 {
namespace {

// XCB replies are allocated with malloc and must be released with free.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// Sends GetProperty and waits for its answer, one round trip. `longs` is the length in 32-bit
// units; the property is not deleted. An error gives a null reply.
Reply<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                                         xcb_atom_t type, std::uint32_t longs) {
  return Reply<xcb_get_property_reply_t>(
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, longs), nullptr));
}

std::string host_name() {
  char name[HOST_NAME_MAX + 1] = {};
  // One byte less than the buffer, so a cut-off name still ends with the zeroed last byte. Failure
  // gives an empty name.
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

}  // namespace

ActiveWindow::ActiveWindow(xcb_connection_t* connection, xcb_window_t root)
    : connection_(connection), root_(root), host_name_(host_name()), connection_owners_(connection) {
  active_window_atom_ = intern_atom(connection_, "_NET_ACTIVE_WINDOW");
  pid_atom_ = intern_atom(connection_, "_NET_WM_PID");
  wm_state_atom_ = intern_atom(connection_, "WM_STATE");
  // An event mask is per client and window: add to ours on the root window
  // rather than replace it (the toolkit listens there too).
  Reply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, root_), nullptr));
  // Without a reply the old mask is unknown, and property changes alone replace it.
  const std::uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
  // Sent now, rather than only with the next request that flushes.
  xcb_flush(connection_);
}

// Puts back the event masks of every window watched, where they were changed.
ActiveWindow::~ActiveWindow() { watch({}); }

bool ActiveWindow::is_change(const xcb_generic_event_t* event) const {
  // The 0x7F mask drops the bit marking events sent by SendEvent, so those are counted as well.
  if (!event || (event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
  const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
  if (change->window == root_) return change->atom == active_window_atom_;
  // Elsewhere only _NET_WM_PID on a watched window counts.
  return change->atom == pid_atom_ && std::any_of(watched_.begin(), watched_.end(), [&](const Watched& w) {
           return w.window == change->window;
         });
}

// Windows missing from `windows` are dropped, their masks restored where changed. New ones are
// added; a window already watched, even one listed twice, is left as it is.
void ActiveWindow::watch(const std::vector<xcb_window_t>& windows) {
  const auto wanted = [&](xcb_window_t window) {
    return std::find(windows.begin(), windows.end(), window) != windows.end();
  };
  // A window may be gone by now: the errors of these requests are dropped
  // rather than reported as the toolkit's.
  std::erase_if(watched_, [&](const Watched& w) {
    if (wanted(w.window)) return false;
    if (w.mask_changed) {
      xcb_discard_reply(connection_, xcb_change_window_attributes_checked(connection_, w.window, XCB_CW_EVENT_MASK,
                                                                          &w.mask_before).sequence);
    }
    return true;
  });
  for (xcb_window_t window : windows) {
    if (std::any_of(watched_.begin(), watched_.end(), [&](const Watched& w) { return w.window == window; })) continue;
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr));
    // No attributes means the window is gone; it is not watched.
    if (!attributes) continue;
    Watched watched{window, attributes->your_event_mask, false};
    // A window whose mask already has property changes is left untouched, and so is not restored
    // later either.
    if ((watched.mask_before & XCB_EVENT_MASK_PROPERTY_CHANGE) == 0) {
      const std::uint32_t mask = watched.mask_before | XCB_EVENT_MASK_PROPERTY_CHANGE;
      xcb_discard_reply(connection_,
                        xcb_change_window_attributes_checked(connection_, window, XCB_CW_EVENT_MASK, &mask).sequence);
      watched.mask_changed = true;
    }
    watched_.push_back(watched);
  }
  // Both the restored masks and the new ones go out at once.
  xcb_flush(connection_);
}

xcb_window_t ActiveWindow::window() {
  const Reply<xcb_get_property_reply_t> reply = property(connection_, root_, active_window_atom_, XCB_ATOM_WINDOW, 1);
  // Missing, not 32-bit, or empty: no active window.
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return 0;
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

WindowOwner ActiveWindow::owner_of(xcb_window_t window) {
  // With no active window, nothing stays watched.
  if (window == 0 || window == root_) {
    watch({});
    return WindowOwner::unknown;
  }
  // Watched before its properties are read, so that a process named in
  // between is seen as a change, not missed.
  watch({window});
  const xcb_window_t program = program_window(window);
  // For a frame, the client window inside it is watched too, since that one may name its process
  // later.
  if (program != window) watch({window, program});
  return classify_window(own_facts_of(program), host_name_, program_facts);
}

WindowFacts ActiveWindow::own_facts_of(xcb_window_t window) {
  WindowFacts facts;
  // All the questions go out before the first answer is awaited.
  const xcb_get_property_cookie_t pid_cookie = xcb_get_property(connection_, 0, window, pid_atom_, XCB_ATOM_CARDINAL, 0, 1);
  const xcb_get_property_cookie_t machine_cookie =
      xcb_get_property(connection_, 0, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 0, 64);
  const xcb_get_property_cookie_t class_cookie =
      xcb_get_property(connection_, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64);
  // The first use may cost round trips while the extension is checked; later it only sends.
  const ConnectionOwners::Question owner_question = connection_owners_.ask(window);
  Reply<xcb_get_property_reply_t> pid(xcb_get_property_reply(connection_, pid_cookie, nullptr));
  Reply<xcb_get_property_reply_t> machine(xcb_get_property_reply(connection_, machine_cookie, nullptr));
  Reply<xcb_get_property_reply_t> window_class(xcb_get_property_reply(connection_, class_cookie, nullptr));
  facts.connection_process = connection_owners_.answer(owner_question);
  // A window that is gone answers with an error, and so no reply.
  facts.exists = pid != nullptr;
  // A process number needs at least four bytes of 32-bit data; otherwise `pid` stays unset.
  if (pid && pid->format == 32 && xcb_get_property_value_length(pid.get()) >= 4) {
    facts.pid = *static_cast<const std::uint32_t*>(xcb_get_property_value(pid.get()));
  }
  if (machine && machine->format == 8) {
    const auto* text = static_cast<const char*>(xcb_get_property_value(machine.get()));
    // Ends at the first NUL or the data's end, as the property need not be NUL-terminated. 64
    // longs read at most 256 bytes.
    facts.client_machine = std::string(text, strnlen(text, static_cast<std::size_t>(
                                                                xcb_get_property_value_length(machine.get()))));
  }
  if (window_class && window_class->format == 8) {
    const auto* text = static_cast<const char*>(xcb_get_property_value(window_class.get()));
    const int length = xcb_get_property_value_length(window_class.get());
    // Two texts, each ended by a NUL (the last one's may be missing).
    for (int start = 0; start < length;) {
      const std::size_t part = strnlen(text + start, static_cast<std::size_t>(length - start));
      facts.window_class.emplace_back(text + start, part);
      start += static_cast<int>(part) + 1;
    }
  }
  return facts;
}

WindowFacts ActiveWindow::facts_of(xcb_window_t window) { return own_facts_of(program_window(window)); }

xcb_window_t ActiveWindow::program_window(xcb_window_t window) {
  const Reply<xcb_get_property_reply_t> pid = property(connection_, window, pid_atom_, XCB_ATOM_CARDINAL, 1);
  // Gone, or naming its process: the window itself.
  if (!pid || xcb_get_property_value_length(pid.get()) >= 4) return window;
  // A window manager that names its frame: the client window is the child
  // that carries WM_STATE.
  Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
  if (!tree) return window;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    // A length of 0 asks only for the type, which is NONE when WM_STATE is absent. Only direct
    // children are looked at, and the first match wins.
    const Reply<xcb_get_property_reply_t> state = property(connection_, children[i], wm_state_atom_, XCB_ATOM_ANY, 0);
    if (state && state->type != XCB_ATOM_NONE) return children[i];
  }
  // No child carries WM_STATE: the frame itself is used.
  return window;
}

}  // namespace platform::x11
