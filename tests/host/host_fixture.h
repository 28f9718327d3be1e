// SPDX-License-Identifier: GPL-3.0-or-later
// A small test program for the host: a probe control type, hand-made window
// templates written with the segment writer, a handler table whose routines
// write to a log, and a fixture that starts the runtime on them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "runtime/format/blocks/window_block.h"
#include "runtime/format/segment.h"
#include "runtime/host/library.h"
#include "runtime/host/runtime.h"
#include "runtime/host/unit.h"
#include "runtime/program.h"
#include "tests/support/fake_program.h"

namespace host_test {

inline constexpr std::uint32_t kProbeType = 0x00010030;      // raises events
inline constexpr std::uint32_t kMuteProbeType = 0x00010031;  // a type that cannot raise events
inline constexpr std::uint32_t kBoxProbeType = 0x00010032;   // contains other probes

// Ensures the one QApplication of the test process (offscreen).
void ensure_app();

// A minimal control: a plain child widget. A probe whose tag is "noisy"
// raises its event 0 while it is being created and again in finish_creation.
class ProbeUnit : public rt::Unit {
 public:
  ProbeUnit(const rt::UnitCreation& creation, const rt::UnitType& type);
  QWidget* widget() const override { return widget_.data(); }
  QWidget* container_for(std::uint32_t) const override;
  void finish_creation() override;
  std::optional<std::int64_t> fire(std::int32_t event, std::initializer_list<std::int32_t> args = {}) {
    return raise_event(event, args);
  }

 private:
  QPointer<QWidget> widget_;
};

// The library of the test program: the window type and the probes.
const rt::Library& test_library();

// The process-wide log the handlers write to.
std::vector<std::string>& log();
std::string joined_log();

// Template building.
rt::format::ControlRecord window_record(std::uint32_t id, const rt::format::WindowBlock& block,
                                        std::vector<rt::format::EventBinding> events = {});
rt::format::ControlRecord probe_record(std::uint32_t id, std::vector<rt::format::EventBinding> events = {},
                                       std::uint32_t type = kProbeType, std::uint32_t parent = 0);
rt::format::WindowBlock plain_window_block();  // drawn as stored, no centring
rt::format::WindowTemplate window_template(std::uint32_t window_id, std::vector<rt::format::ControlRecord> records);

// The program under test, on the test library unless it names others.
struct TestProgram : test_support::FakeProgram {
  TestProgram() { libraries = {&test_library()}; }
  // Adds a handler that logs its name (and arguments) and returns its index.
  std::uint32_t logging_handler(const std::string& name, std::optional<std::int64_t> result = std::nullopt);
};

// Resets the runtime, starts `program` on it.
void start(TestProgram& program);

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Frees windows whose destruction waits for the event loop.
  static void settle();

  TestProgram program;
};

}  // namespace host_test
