// SPDX-License-Identifier: GPL-3.0-or-later
// For tests under a real tray host: an icon to show, waits until this process's tray icon is
// embedded and shown by the host, and puts the X pointer on it.
#pragma once

#include <string>

#include "runtime/values/value.h"

namespace testx {

// A small green icon in the .ico format, as a program hands the runtime its
// tray icon.
rt::Value icon_file();

// What a tray test needs and is not installed ("" when all is there).
std::string missing_tray_tools();

// Handles Qt's events and sends what Qt has queued for the X server (Qt flushes
// only before its event loop sleeps, which a polling test never lets it do).
void process_events();

// True once the pointer is over the icon and Qt knows it; else false with the
// reason in `error`.
bool point_at_tray_icon(const std::string& display, std::string* error);

}  // namespace testx
