// SPDX-License-Identifier: GPL-3.0-or-later
// Which local process holds the X connection that a window was made on, as
// the X server knows it: the X-Resource extension (1.2 and later) gives the
// process number of a client connected through a local socket. Unlike a
// window's _NET_WM_PID, which its program may or may not set, this needs
// nothing from the window's program; windows forwarded from another machine
// (ssh -X) belong to the local ssh.
//
// A process number only means something in the pid namespace it was given in:
// the server's numbers are used only when the server gives this program's
// own connection this program's own number, so a server on another machine
// or outside this program's container is never asked twice. Without the
// extension, or for a client the server cannot place (one connected over
// TCP), there is no answer.
//
// Uses the connection it is given (it does not own it) from one thread.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

namespace platform::x11 {

class ConnectionOwners {
 public:
  explicit ConnectionOwners(xcb_connection_t* connection) : connection_(connection) {}

  // Asks without waiting for the answer, so that the question can travel
  // with others; `answer` then waits for it. A question that cannot be asked
  // (no usable extension) answers nothing.
  struct Question {
    bool asked = false;
    unsigned int sequence = 0;
  };
  Question ask(xcb_window_t window);
  std::optional<std::uint32_t> answer(Question question);

  // Both at once.
  std::optional<std::uint32_t> process_of(xcb_window_t window) { return answer(ask(window)); }

  // Whether the server's process numbers are this program's: known after
  // the first question.
  bool usable();

 private:
  xcb_connection_t* connection_;
  std::optional<bool> usable_;
};

}  // namespace platform::x11
