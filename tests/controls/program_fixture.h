// SPDX-License-Identifier: GPL-3.0-or-later
// Control units as the runtime creates them: a program whose libraries are
// the runtime's control types, its windows from a template segment, and a
// handler table whose routines log their calls.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <QRect>

#include "runtime/format/segment.h"
#include "runtime/host/library.h"
#include "runtime/host/unit.h"
#include "runtime/host/window.h"
#include "runtime/program.h"
#include "tests/support/fake_program.h"

namespace controls_test {

// Library 1: the window and the basic controls; 2 TransLabel; 3 PageControl;
// 4 SuperBtn.
std::vector<const rt::Library*> control_libraries();

// One call of a handler: its name and arguments.
struct Call {
  std::string handler;
  std::vector<std::int32_t> args;
  friend bool operator==(const Call&, const Call&) = default;
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Handlers log their calls; `answer` runs inside the handler and gives its
  // result (none by default).
  std::uint32_t handler(const std::string& name, std::function<std::optional<std::int64_t>()> answer = {});
  // Starts the runtime on a segment and this test's handlers (or `table`).
  void start(std::span<const std::uint8_t> segment);
  void start(const std::vector<rt::format::WindowTemplate>& windows);
  void start_with_table(std::span<const std::uint8_t> segment, std::vector<rt::HandlerEntry> table);
  rt::Window& load(std::uint32_t window_id);

  std::vector<Call> calls;
  std::vector<rt::HandlerEntry> handlers;

 private:
  void start_program();

  test_support::FakeProgram program_;
};

// Template pieces.
inline constexpr std::uint32_t kWindowId = 0x52000101;
inline constexpr std::uint32_t kWindowUnitId = 0x06000100;
rt::format::ControlRecord window_record(int width = 429, int height = 404);
rt::format::ControlRecord control_record(std::uint32_t id, std::uint32_t type, std::vector<std::uint8_t> block,
                                         QRect place = {10, 10, 80, 24}, std::uint32_t parent = 0);
rt::format::WindowTemplate window_of(std::vector<rt::format::ControlRecord> controls);

}  // namespace controls_test
