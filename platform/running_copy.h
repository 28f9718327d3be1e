// SPDX-License-Identifier: GPL-3.0-or-later
// One running copy of a program per user and display.
//
// The copy that runs holds a name made of the program, the user and the
// display; the system frees it however the process ends, so a crashed copy
// leaves nothing stale behind. A later start finds the name taken and asks
// the holder, through it, to show its windows. Both ends make sure the other
// is the same user, so another user's process that took the name is never
// taken for a running copy, and another user cannot call a window forth.
// (On Linux: a listening socket in the abstract socket namespace, checked by
// the kernel's peer credentials; see platform/linux/running_copy/.)
//
// Nothing here is read from the environment: the caller passes the display.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/process_id.h"

namespace platform {

// The display part of the name: the X display `display` (DISPLAY's form,
// "[host]:number[.screen]") names, without its screen (":0" and ":0.0" are
// one display) and with the local host written one way ("", "unix"). Nothing
// for a text that is no display name.
std::optional<std::string> display_key(std::string_view display);

// The held name: this process is the running copy.
class RunningCopyLock {
 public:
  // Takes over a listening socket bound to the name.
  explicit RunningCopyLock(int socket) : socket_(socket) {}
  ~RunningCopyLock();
  RunningCopyLock(const RunningCopyLock&) = delete;
  RunningCopyLock& operator=(const RunningCopyLock&) = delete;

  // Readable when a later start has asked for this copy.
  int descriptor() const { return socket_; }

  // Answers one waiting start without blocking: true when it was a start of
  // the same user, which is then told that its request was heard.
  bool answer_start();

  // Kept, the name stays held while this process runs a program again
  // (execve), for the new program to take over with kept_through_exec();
  // otherwise it is never passed on to the programs this one starts.
  void keep_through_exec(bool kept);

  // The name this process held before it ran itself again, found among the
  // descriptors it kept; nothing when it held none for this display.
  static std::unique_ptr<RunningCopyLock> kept_through_exec(std::string_view program, std::string_view display);

 private:
  int socket_;
};

// A later start's request to the running copy: the connection itself.
class ShowRequest {
 public:
  explicit ShowRequest(int connection) : connection_(connection) {}
  ~ShowRequest();
  ShowRequest(const ShowRequest&) = delete;
  ShowRequest& operator=(const ShowRequest&) = delete;

  // Waits, at most `patience`, for the running copy to say it heard.
  bool heard(std::chrono::milliseconds patience);

 private:
  int connection_;
};

struct RunningCopyClaim {
  enum class Outcome {
    held_here,          // `lock` holds the name: this process is the running copy
    running_elsewhere,  // a copy of the same user runs (`other`); `request` asks it for its windows
    not_available,      // no lock: `reason` says why
  };
  Outcome outcome = Outcome::not_available;
  std::unique_ptr<RunningCopyLock> lock;
  std::unique_ptr<ShowRequest> request;
  ProcessId other = 0;
  std::string reason;
};

// Takes the name of `program` for this user and `display`, or finds the copy
// of the same user that holds it and asks it for its windows.
RunningCopyClaim claim_running_copy(std::string_view program, std::string_view display);

// Waits until the child process `child` has ended or, with a lock, a later
// start of the same user asks for this copy. Does not reap the child.
enum class WaitOutcome { child_ended, start_asked };
WaitOutcome wait_for_child_or_start(ProcessId child, RunningCopyLock* lock);

}  // namespace platform
