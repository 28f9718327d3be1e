// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime commands and property access that the program's handlers use.
// Every failure named in the comments is fatal (runtime error box, exit -1).
//
// Of the runtime, the trainer's logic (core/) includes only its Qt-free API
// headers: this one, runtime/values/value.h (the values), runtime/program.h
// (what a program hands the runtime: its handler table and start-up) and
// runtime/unit_types.h (type codes and property numbers). Nothing of
// the runtime's own workings (its host, controls, external binding or text
// converters) is included there.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "runtime/values/value.h"

namespace rt {

// Property access by number. Fatal "未载入欲访问窗口组件所在的窗口" when the
// unit's window is not loaded; "指定窗口尚未载入" for properties from index 8 on
// while the unit has no live native window.
Value get_control_property(std::uint32_t window_id, std::uint32_t control_id, int index);
void set_control_property(std::uint32_t window_id, std::uint32_t control_id, int index,
                          const Value& value);

// Conversions (never fail).
std::int32_t to_integer(const Value& value);
Value to_text(const Value& value);        // int, or one-dimensional byte array
Value to_lower_case(const Value& value);  // ASCII letters only; double-byte characters kept
// A text as the system's ANSI interfaces take it (GBK); a character GBK does
// not have, and every byte of broken UTF-8, becomes '?'.
std::string to_ansi_text(std::string_view utf8);

// Windows. A window is named by {window id, its own control id, 0x10001}.
std::int32_t get_window_handle(const ControlRef& unit);  // fatal "指定窗口或窗口组件不存在或尚未载入"
bool load_window(const ControlRef& window, const Value& parent = {}, bool modal = false);
void destroy_window(const ControlRef& window, bool at_once = false);  // fatal as get_window_handle
// Minimises the window to the taskbar (the window manager keeps it there).
void minimize_window(const ControlRef& window);  // fatal as get_window_handle
// Shows the window as a normal window, neither minimised nor hidden, in
// front of the others and active, as a taskbar brings a window back. False,
// and nothing done, when the window is not loaded.
bool restore_window(const ControlRef& window);
// Another program destroyed the native window of a loaded window (any X
// client can): the runtime destroys that window as destroy_window does, at
// once, and then calls `lost` with its id from the event loop. One watcher:
// each call replaces the last.
void watch_lost_windows(std::function<void(std::uint32_t window_id)> lost);

// Runs `routine` once from the event loop, after the handler that asks has
// returned, unless the window has gone by then. For what must not hold up
// the handler, such as a prompt opened from a timer's tick.
void run_after_handler(const ControlRef& window, std::function<void()> routine);

// Calls `routine` from the event loop each time `descriptor` (a socket of the
// operating system, which stays the caller's) has something to read, until
// the runtime ends: for requests that come from outside the program.
void watch_descriptor(int descriptor, std::function<void()> routine);

// Sound, tray and hot keys.
bool play_sound(const Value& clip, bool loop = false);
// A window's tray icon. While the window is hidden and the tray goes away
// (its host ends), the window is shown again: nothing is left unreachable.
void set_tray_icon(const ControlRef& window, const Value& icon, const Value& tip);
// Whether a tray (notification area) is there right now to show icons in.
bool tray_available();
// A key that another program holds is registered all the same, as taken
// (below) until the trainer can have it; 0 is returned only for a key that
// cannot be had at all (no such key on X, no X display, no such window).
std::int32_t register_hot_key(std::int32_t window_handle, std::int32_t label_handle,
                              std::int32_t modifier_code, std::int32_t virtual_key);
std::int32_t unregister_hot_key(std::int32_t window_handle, std::int32_t identifier);
// Whether another program holds the key of a registered hot key now, so that
// pressing it does nothing; `changed` is called from the event loop whenever
// that turns for any key (one watcher: each call replaces the last).
bool hot_key_taken(std::int32_t identifier);
void watch_taken_hot_keys(std::function<void()> changed);

// External functions by table index. Arguments and result are machine words
// (integers, handles, addresses of caller-owned memory). Binds the index on its
// first call; fatal when it cannot be bound; error 6 when the routine does not
// consume exactly the arguments given.
using Word = std::uintptr_t;
Word call_external_function(int index, std::initializer_list<Word> args);

namespace external {
// The calling thread's last error as the external routines left it (Windows
// error numbers, platform/win_types.h): tells a refused access from memory that
// is not there after a failed transfer.
std::uint32_t last_error();
}  // namespace external

}  // namespace rt
