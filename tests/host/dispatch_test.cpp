// SPDX-License-Identifier: GPL-3.0-or-later
// Event dispatch: bindings, results, the event source, typed arguments, and
// the fatal errors of the lookup.
#include "runtime/fatal/fatal.h"
#include "runtime/host/events.h"
#include "runtime/host/window.h"
#include "runtime/host/window_unit.h"
#include "runtime/values/value.h"
#include "tests/host/host_fixture.h"
#include "tests/support/exit_status.h"

namespace host_test {
namespace {

constexpr std::uint32_t kWin = 0x52010001, kWinUnit = 0x06010000;
constexpr std::uint32_t kProbe = 0x16000001, kMute = 0x16000002, kUnbound = 0x16000003;

// Ends the process with status 3 if raising the probe's event reports that a handler was called. A
// death test can then tell that apart from the runtime's own exit status.
void raise_probe_or_exit() {
  rt::EventRecord r;
  r.window_id = kWin;
  r.control_id = kProbe;
  if (rt::raise_event(r) != 0) std::_Exit(3);
}

// Builds one window: its own unit binds event 5 to the source handler. The probe binds 0 and -3 to
// a logger, 1 to a handler with a result, and 2 to no routine. The mute probe's type cannot raise
// events, and the last probe has no bindings.
class DispatchTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    const auto logged = program.logging_handler("probe");
    // The result is wider than 32 bits, so the plain and typed records can be seen to differ.
    const auto answer = program.logging_handler("answer", 0x1'0000'0007);
    const auto source = program.handler("source", [](rt::HandlerArgs) -> std::optional<std::int64_t> {
      const rt::EventSource s = rt::current_event_source();
      log().push_back("source " + std::to_string(s.window_id) + " " + std::to_string(s.control_id));
      return std::nullopt;
    });
    program.windows.push_back(window_template(
        kWin, {window_record(kWinUnit, plain_window_block(), {{5, source}}),
               probe_record(kProbe, {{0, logged}, {1, answer}, {2, rt::format::kNoRoutine}, {-3, logged}}),
               probe_record(kMute, {{0, logged}}, kMuteProbeType), probe_record(kUnbound)}));
    start(program);
    ASSERT_TRUE(rt::Runtime::instance().load_window(kWin));
    // Cleared after loading, so each test compares only the entries its own raises wrote.
    log().clear();
  }
};

TEST_F(DispatchTest, BoundEventCallsItsHandlerWithTheArguments) {
  // The count 3 passes only the first three arguments, so the two 100s never reach the handler.
  rt::EventRecord r{kWin, kProbe, 0, 3, {7, -1, 9, 100, 100}};
  EXPECT_EQ(rt::raise_event(r), 1);
  EXPECT_EQ(joined_log(), "probe 7 -1 9");
  // The logging handler returns no value, so no result is flagged.
  EXPECT_EQ(r.result_flag, 0);

  rt::EventRecord common{kWin, kProbe, -3, 0};
  EXPECT_EQ(rt::raise_event(common), 1);
  EXPECT_EQ(log().back(), "probe");
}

TEST_F(DispatchTest, MissingEventOrNoRoutineCallsNothingAndReportsZero) {
  const struct {
    std::uint32_t control;
    std::int32_t event;
  } cases[] = {{kProbe, 4}, {kProbe, 2}, {kUnbound, 0}, {kWinUnit, 0}};
  for (const auto& c : cases) {
    rt::EventRecord r{kWin, c.control, c.event, 0};
    EXPECT_EQ(rt::raise_event(r), 0) << c.control << " " << c.event;
    EXPECT_EQ(r.result_flag, 0);
  }
  EXPECT_TRUE(log().empty());
}

TEST_F(DispatchTest, HandlerResultIsPassedBack) {
  rt::EventRecord r{kWin, kProbe, 1, 0};
  EXPECT_EQ(rt::raise_event(r), 1);
  EXPECT_EQ(r.result_flag, 1);
  // 0x1'0000'0007 cut to its low 32 bits gives 7.
  EXPECT_EQ(r.result, 7);  // the plain record keeps 32 bits

  rt::TypedEventRecord t{kWin, kProbe, 1, 0};
  EXPECT_EQ(rt::raise_typed_event(t), 1);
  EXPECT_EQ(t.result_flag, 1);
  EXPECT_EQ(t.result, 0x1'0000'0007);
}

TEST_F(DispatchTest, EventSourceIsTheRaisingUnitAndClearedAfterwards) {
  // Control id 0 names the window's own unit.
  rt::EventRecord r{kWin, 0, 5, 0};
  EXPECT_EQ(rt::raise_event(r), 1);
  // The source names the window and its own unit, resolved from control id 0.
  EXPECT_EQ(joined_log(), "source " + std::to_string(kWin) + " " + std::to_string(kWinUnit));
  // Read after raise_event returns, both ids are zero again.
  EXPECT_EQ(rt::current_event_source().window_id, 0u);
  EXPECT_EQ(rt::current_event_source().control_id, 0u);
}

TEST_F(DispatchTest, TypedArgumentsAreWidenedByTheirType) {
  using namespace rt::type_code;
  // Six typed arguments give eight logged ones, because the long and the double each pass two
  // words. 0xFFFFFFFF as a byte gives 255, 0xFFFE as a short gives -2, and the reference passes
  // 0x12345678 unchanged.
  rt::TypedEventRecord t{kWin, kProbe, 0, 6};
  t.arguments[0] = {0xFFFFFFFF, 0, kByte, 0};              // byte: no sign
  t.arguments[1] = {0x0000FFFE, 0, kShort, 0};             // short: with sign
  t.arguments[2] = {0x11111111, 0x22222222, kLong, 0};     // both words
  t.arguments[3] = {5, 0x3FF00000, kDouble, 0};            // both words
  t.arguments[4] = {0x12345678, 0, kByte, rt::kArgumentByReference};  // the address as it is
  t.arguments[5] = {static_cast<std::uint32_t>(-4), 0, kInt, 0};
  EXPECT_EQ(rt::raise_typed_event(t), 1);
  EXPECT_EQ(joined_log(), "probe 255 -2 286331153 572662306 5 1072693248 305419896 -4");
}

TEST_F(DispatchTest, SuppressedEventsReachNoHandler) {
  // While the count is above zero, raise_event calls nothing and returns 0.
  rt::Runtime::instance().raise_suppression();
  rt::EventRecord r{kWin, kProbe, 0, 0};
  EXPECT_EQ(rt::raise_event(r), 0);
  rt::Runtime::instance().lower_suppression();
  rt::Runtime::instance().lower_suppression();  // never below 0
  EXPECT_EQ(rt::Runtime::instance().suppression(), 0);
  EXPECT_EQ(rt::raise_event(r), 1);
  EXPECT_EQ(joined_log(), "probe");
}

// Each failure ends the process through the fatal error. The echoed text is the caption, a line
// break, then the box text with CRLF breaks.
TEST_F(DispatchTest, LookupFailuresAreFatal) {
  const struct {
    std::uint32_t window;
    std::uint32_t control;
    const char* message;
  } cases[] = {
      {0x52777777, kProbe, "未找到引发事件的窗口"},
      {kWin, 0x16777777, "未找到引发事件的窗口组件"},
      {kWin, kMute, "引发事件的窗口组件无效"},
  };
  for (const auto& c : cases) {
    // Only the window and control ids are set; the rest keep the record's defaults.
    auto raise = [&] {
      rt::EventRecord r;
      r.window_id = c.window;
      r.control_id = c.control;
      rt::raise_event(r);
    };
    EXPECT_EXIT(raise(),
        ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne), std::string("^错误\n运行时出错!\r\n\r\n错误信息：") + c.message + "\r\n$")
        << c.message;
  }
}

// Number 0 with an empty message gives the shortest echoed text: the caption and the fixed first
// line only.
TEST_F(DispatchTest, AfterAFatalErrorNoHandlerRunsAndTheCleanUpRoutineIsSkipped) {
  // Both the handler and the clean-up routine would end the child with their
  // own exit code; the runtime's -1 shows that neither ran.
  EXPECT_EXIT(
      {
        rt::Runtime::instance().set_cleanup_routine([] { std::_Exit(4); });
        rt::Runtime::instance().on_release(raise_probe_or_exit);
        rt::fatal_error(0, "");
      },
      ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne), "^错误\n运行时出错!\r\n\r\n$");
}

TEST_F(DispatchTest, DestroyedWindowsUnitsRaiseNothing) {
  rt::Window* window = rt::Runtime::instance().loaded_window(kWin);
  // The pointer is taken before destruction and stays usable only because freeing waits for
  // deferred deletion, which TearDown's settle performs.
  auto* probe = static_cast<ProbeUnit*>(window->unit(kProbe));
  rt::Runtime::instance().destroy_window(*window, true);
  // Not yet freed (that waits for the event loop), but gone: no fatal error.
  EXPECT_FALSE(probe->fire(0).has_value());
  EXPECT_TRUE(log().empty());
}

}  // namespace
}  // namespace host_test
