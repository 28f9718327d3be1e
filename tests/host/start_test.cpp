// SPDX-License-Identifier: GPL-3.0-or-later
// Program start: the start routine's steps with the runtime's entries, the
// template segment read at start, and the start window.
#include <cstdio>

#include "runtime/api.h"
#include "runtime/host/window_unit.h"
#include "runtime/program.h"
#include "tests/host/host_fixture.h"
#include "tests/support/exit_status.h"

namespace host_test {
namespace {

constexpr std::uint32_t kStart = 0x52010001, kStartUnit = 0x06010000;

// The static initializer builds the program once per process, so every call, including the one in
// run_program's child, gets the same handler table and header.
TestProgram& start_program() {
  static TestProgram program = [] {
    TestProgram p;
    // Bound to event 0 of the start window; the log shows events 3 and 4 still run after its
    // destroy request, so the request does not end the window at once.
    const auto created = p.handler("created", [](rt::HandlerArgs) -> std::optional<std::int64_t> {
      log().push_back("event 0");
      // The window closes itself through the close request: the program ends.
      rt::destroy_window({kStart, kStartUnit, rt::kWindowUnitType});
      return std::nullopt;
    });
    const auto e3 = p.logging_handler("event 3");
    const auto e4 = p.logging_handler("event 4");
    p.windows.push_back(
        window_template(kStart, {window_record(kStartUnit, plain_window_block(), {{0, created}, {3, e3}, {4, e4}})}));
    p.build();
    return p;
  }();
  return program;
}

// The program's start routine, as a program's own code would write it.
int start_routine() {
  // The runtime is initialized first, cleanup is registered before the start window loads, and
  // run_event_loop returns only after the start window has been closed.
  rt::initialize_runtime();
  log().push_back("globals_hook");
  rt::set_cleanup_routine([] { log().push_back("cleanup_hook"); });
  log().push_back("start_hook");
  rt::load_start_window(kStart);
  log().push_back("loop");
  rt::run_event_loop();
  log().push_back("loop returned");
  return 0;
}

// Runs the whole program and ends the process with its exit code, the log
// on standard error.
[[noreturn]] void run_program() {
  // The offscreen platform must be chosen before run_application creates the Qt application, so no
  // display is needed.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // argv is static because the Qt application keeps using argc and argv for its whole life.
  static char name[] = "host_tests";
  static char* argv[] = {name, nullptr};
  const int code = rt::run_application(1, argv, start_program().header, &start_routine);
  // The log goes to standard error in brackets for the death test's pattern; std::_Exit does not
  // flush stdio streams, hence the explicit flush.
  std::fprintf(stderr, "[%s]", joined_log().c_str());
  std::fflush(stderr);
  std::_Exit(code);
}

TEST(ProgramStart, StartRoutineLoadLoopAndShutdownRunInOrder) {
  // The library logs before the start routine runs, events 0, 3 and 4 fire while the start window
  // loads, the loop returns after the close, and cleanup runs before the library's last entry.
  EXPECT_EXIT(run_program(), ::testing::ExitedWithCode(0),
      "\\[library 1,globals_hook,start_hook,event 0,event 3,event 4,loop,loop returned,cleanup_hook,library 6\\]");
}

class StartTest : public HostTest {};

TEST_F(StartTest, EmptyTemplateSegmentLeavesNoWindowToStart) {
  start(program);  // no windows: a segment of size 0
  // With no templates nothing is stored, so any start window request must die rather than do
  // nothing.
  EXPECT_EQ(rt::Runtime::instance().stored_window_count(), 0u);
  EXPECT_EXIT(rt::load_start_window(kStart), ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne),
              "^错误\n运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n$");
}

TEST_F(StartTest, UnknownStartWindowIsFatal) {
  program.windows.push_back(window_template(kStart, {window_record(kStartUnit, plain_window_block())}));
  start(program);
  EXPECT_EXIT(rt::load_start_window(0x52000099), ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne), "载入启动窗口失败");
}

TEST_F(StartTest, WindowThatCannotBeCreatedFailsTheStart) {
  // A window block of a version the window type does not know.
  auto record = window_record(kStartUnit, plain_window_block());
  record.type_block[0] = 7;
  program.windows.push_back(window_template(kStart, {record}));
  start(program);
  // load_window only reports the failure with false; load_start_window turns the same failure into
  // the fatal start error.
  EXPECT_FALSE(rt::Runtime::instance().load_window(kStart));
  EXPECT_EXIT(rt::load_start_window(kStart), ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne), "载入启动窗口失败");
}

TEST_F(StartTest, BrokenTemplateSegmentIsFatalAtStart) {
  program.windows.push_back(window_template(kStart, {window_record(kStartUnit, plain_window_block())}));
  program.build();
  const std::vector<std::uint8_t> whole = program.segment;
  const std::string expected = "^错误\n运行时出错!\r\n\r\n错误信息：载入窗口模板数据段出错!\r\n$";
  // Each damaged segment runs in its own child: reset, a patched header and initialize repeat
  // start-up, which must die with the segment error.
  const std::vector<std::vector<std::uint8_t>> broken = {
      {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)},  // cut short
      {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3},                                              // impossible count
  };
  for (const auto& bytes : broken) {
    EXPECT_EXIT(
        {
          rt::Runtime::instance().reset();
          rt::ProgramHeader header = program.header;
          header.templates = bytes;
          rt::Runtime::instance().set_header(header);
          rt::Runtime::instance().initialize();
        },
        ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne), expected);
  }
}

TEST_F(StartTest, HandlerPositionOutsideTheTableIsATemplateError) {
  program.logging_handler("only");
  // One handler is registered, at position 0, so binding event 0 to position 1 points past the
  // table and start itself must fail.
  program.windows.push_back(window_template(kStart, {window_record(kStartUnit, plain_window_block(), {{0, 1}})}));
  EXPECT_EXIT(start(program), ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne), "载入窗口模板数据段出错!");
}

TEST_F(StartTest, LibrariesRegisterTheirTypesByPosition) {
  start(program);
  auto& types = rt::Runtime::instance().unit_types();
  ASSERT_NE(types.find(rt::kWindowUnitType), nullptr);
  // The window type registers 32 properties, and starting leaves only the library's first log
  // entry.
  EXPECT_EQ(types.find(rt::kWindowUnitType)->properties.size(), 32u);
  EXPECT_NE(types.find(kProbeType), nullptr);
  EXPECT_EQ(joined_log(), "library 1");
}

}  // namespace
}  // namespace host_test
