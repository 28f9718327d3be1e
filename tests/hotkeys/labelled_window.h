// SPDX-License-Identifier: GPL-3.0-or-later
// A one-window program for the runtime: a window with a Label, whose Label
// event 0 (hot-key feedback) and window event 9 (tray icon) write to the host
// tests' log. Built from a template written with the segment writer, loaded
// through the runtime as the trainer's own windows are.
#pragma once

#include <cstdint>

#include "runtime/values/value.h"
#include "tests/host/host_fixture.h"

namespace hotkey_test {

inline constexpr std::uint32_t kWindowId = 0x52010001;
inline constexpr std::uint32_t kWindowUnitId = 0x06010000;
inline constexpr std::uint32_t kLabelId = 0x16010002;

struct LabelledWindow {
  host_test::TestProgram program;

  // Starts the runtime on the program and loads its window.
  void load();
  rt::ControlRef window() const { return {kWindowId, kWindowUnitId, 0x10001}; }
  rt::ControlRef label() const { return {kWindowId, kLabelId, 0x1000A}; }
};

}  // namespace hotkey_test
