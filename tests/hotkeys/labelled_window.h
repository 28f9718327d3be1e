// SPDX-License-Identifier: GPL-3.0-or-later
// A one-window program for the runtime: a window with a Label, whose Label
// event 0 (hot-key feedback) and window event 9 (tray icon) write to the host
// tests' log. Built from a template written with the segment writer, loaded
// through the runtime as the trainer's own windows are.
#pragma once

#include <cstdint>

#include "runtime/unit_types.h"
#include "runtime/values/value.h"
#include "tests/host/host_fixture.h"
#include "tests/support/x_session.h"

namespace hotkey_test {

inline constexpr std::uint32_t kWindowId = 0x52010001;
inline constexpr std::uint32_t kWindowUnitId = 0x06010000;
inline constexpr std::uint32_t kLabelId = 0x16010002;

struct LabelledWindow {
  host_test::TestProgram program;

  // Starts the runtime on the program and loads its window.
  void load();
  rt::ControlRef window() const { return {kWindowId, kWindowUnitId, rt::unit_type_code::kWindow}; }
  rt::ControlRef label() const { return {kWindowId, kLabelId, rt::unit_type_code::kLabel}; }
};

// One X server for the whole test process, started at the first call, with
// DISPLAY naming it and the runtime's application object on it: that object
// lives as long as the process and stays connected to its server. error()
// says why when it could not start (display() is then empty).
testx::Xvfb& process_x_server();

}  // namespace hotkey_test
