// SPDX-License-Identifier: GPL-3.0-or-later
// Which program an X window belongs to, as far as system-wide keys care: this
// program itself, a Windows program run through Wine or Proton, another
// program, or nobody can tell.
//
// A window names its process in _NET_WM_PID; the process is then looked up in
// /proc. A window that names none, or names a process of another machine, is
// placed by the process that holds its X connection, when the X server can
// tell (connection_owners.h). Wine gives each of its processes the Windows file name as its name
// ("Kov3.exe", "explorer.exe" for a virtual desktop) and runs them from one of
// its loaders, so either marks a Windows program. Wine also names its windows'
// class after the Windows file, which marks them even when the process cannot
// be looked up (a game in a container with its own process numbers).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::x11 {

enum class WindowOwner {
  unknown,          // no window, no process number, or a process that cannot be read
  this_program,     // a window of the calling process
  windows_program,  // a Wine process
  other_program,    // a known process that is none of the above
};

// What /proc says of a process; a field that cannot be read stays empty.
struct ProgramFacts {
  bool this_program = false;
  std::optional<std::string> name;        // /proc/PID/comm, without the newline
  std::optional<std::string> executable;  // where /proc/PID/exe leads
};

ProgramFacts program_facts(pid_t pid);

// Whether an executable's path is one of Wine's loaders (wine, wine64,
// wine-preloader, wine64-preloader) or lies in a Proton build's folder.
bool is_wine_loader(const std::string& executable);

WindowOwner classify_program(const ProgramFacts& program);

// What a window's properties say of its program.
struct WindowFacts {
  bool exists = false;
  std::optional<std::uint32_t> pid;           // _NET_WM_PID
  std::optional<std::string> client_machine;  // WM_CLIENT_MACHINE
  std::vector<std::string> window_class;      // WM_CLASS: instance and class
  // The local process that holds the window's X connection, as the X server
  // knows it (see connection_owners.h); empty when it cannot tell.
  std::optional<std::uint32_t> connection_process;
};

// The owner by the window's facts, looking its process up with `facts_of`.
// A process number only means something on the machine that set it: the
// _NET_WM_PID of a window of another machine (WM_CLIENT_MACHINE differs from
// `host_name`) is not looked up. When _NET_WM_PID tells nothing, the process
// that holds the window's connection decides.
template <typename FactsOf>
WindowOwner classify_window(const WindowFacts& window, const std::string& host_name, FactsOf facts_of);

WindowOwner classify_window_class(const WindowFacts& window);

template <typename FactsOf>
WindowOwner classify_window(const WindowFacts& window, const std::string& host_name, FactsOf facts_of) {
  if (!window.exists) return WindowOwner::unknown;
  if (classify_window_class(window) == WindowOwner::windows_program) return WindowOwner::windows_program;
  const bool named_here = !window.client_machine || *window.client_machine == host_name;
  if (window.pid && *window.pid != 0 && named_here) {
    const WindowOwner named = classify_program(facts_of(static_cast<pid_t>(*window.pid)));
    if (named != WindowOwner::unknown) return named;
  }
  if (window.connection_process) return classify_program(facts_of(static_cast<pid_t>(*window.connection_process)));
  return WindowOwner::unknown;
}

}  // namespace platform::x11
