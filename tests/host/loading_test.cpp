// SPDX-License-Identifier: GPL-3.0-or-later
// Loading, activating, reloading and destroying windows, and the end of the
// program when the last live window goes.
#include <QCoreApplication>
#include <QTimer>

#include "runtime/api.h"
#include "runtime/host/window.h"
#include "runtime/host/window_unit.h"
#include "tests/host/host_fixture.h"

namespace host_test {
namespace {

using rt::format::EventBinding;

constexpr std::uint32_t kStart = 0x52010001, kStartUnit = 0x06010000;
constexpr std::uint32_t kMain = 0x52012C09, kMainUnit = 0x06012C08;
constexpr std::uint32_t kProbe = 0x16000001, kNoisy = 0x16000002;

rt::ControlRef window_ref(std::uint32_t id, std::uint32_t unit) { return {id, unit, rt::kWindowUnitType}; }

class LoadingTest : public HostTest {
 protected:
  // Two windows; every window event and the probes' event 0 log themselves.
  void build() {
    const auto w0 = program.logging_handler("start 0");
    const auto w3 = program.logging_handler("start 3");
    const auto w4 = program.logging_handler("start 4");
    const auto p0 = program.logging_handler("probe 0");
    const auto n0 = program.logging_handler("noisy 0");
    const auto m0 = program.logging_handler("main 0");
    auto noisy = probe_record(kNoisy, {{0, n0}});
    noisy.tag = "noisy";
    program.windows.push_back(window_template(
        kStart, {window_record(kStartUnit, plain_window_block(), {{0, w0}, {3, w3}, {4, w4}}),
                 probe_record(kProbe, {{0, p0}}), noisy}));
    program.windows.push_back(window_template(kMain, {window_record(kMainUnit, plain_window_block(), {{0, m0}})}));
    start(program);
    log().clear();
  }
  rt::Runtime& runtime() { return rt::Runtime::instance(); }
};

TEST_F(LoadingTest, NewWindowDeliversEventsZeroThreeFourAndNothingFromItsCreation) {
  build();
  ASSERT_TRUE(runtime().load_window(kStart));
  // The noisy probe raised its event during creation and in finish_creation:
  // neither reached its handler; the window's event 0 came first.
  EXPECT_EQ(joined_log(), "start 0,start 3,start 4");
  rt::Window* window = runtime().loaded_window(kStart);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->widget()->isVisible());
  EXPECT_EQ(runtime().suppression(), 0);
  // Once loaded, the same control's event reaches its handler.
  static_cast<ProbeUnit*>(window->unit(kNoisy))->fire(0);
  EXPECT_EQ(log().back(), "noisy 0");
}

TEST_F(LoadingTest, LoadingALoadedWindowActivatesItWithoutASecondCopy) {
  build();
  ASSERT_TRUE(rt::load_window(window_ref(kStart, kStartUnit)));
  rt::Window* first = runtime().loaded_window(kStart);
  first->widget()->showMinimized();
  ASSERT_TRUE(rt::load_window(window_ref(kStart, kStartUnit)));
  EXPECT_EQ(runtime().loaded_window(kStart), first);
  EXPECT_FALSE(first->widget()->isMinimized());
  EXPECT_EQ(joined_log(), "start 0,start 3,start 4");  // no second creation
}

TEST_F(LoadingTest, AClosingWindowIsDestroyedAndLoadedAfresh) {
  build();
  ASSERT_TRUE(runtime().load_window(kStart));
  rt::Window* first = runtime().loaded_window(kStart);
  rt::destroy_window(window_ref(kStart, kStartUnit));  // close request queued
  EXPECT_TRUE(first->is_closing());
  EXPECT_EQ(runtime().loaded_window(kStart), first);
  ASSERT_TRUE(runtime().load_window(kStart));
  rt::Window* second = runtime().loaded_window(kStart);
  EXPECT_NE(second, nullptr);
  EXPECT_TRUE(first->is_destroyed());
  EXPECT_FALSE(second->is_closing());
  EXPECT_EQ(joined_log(), "start 0,start 3,start 4,start 0,start 3,start 4");
  // The old close request, delivered now, does not touch the new window.
  QCoreApplication::processEvents();
  EXPECT_EQ(runtime().loaded_window(kStart), second);
}

TEST_F(LoadingTest, LaterWindowEventsAreSkippedWhenEventZeroDestroysTheWindow) {
  const auto w0 = program.handler("destroy", [](rt::HandlerArgs) -> std::optional<std::int64_t> {
    log().push_back("start 0");
    rt::destroy_window(window_ref(kStart, kStartUnit), true);
    return std::nullopt;
  });
  const auto w3 = program.logging_handler("start 3");
  program.windows.push_back(
      window_template(kStart, {window_record(kStartUnit, plain_window_block(), {{0, w0}, {3, w3}})}));
  start(program);
  log().clear();
  EXPECT_TRUE(runtime().load_window(kStart));
  EXPECT_EQ(joined_log(), "start 0");
  EXPECT_EQ(runtime().loaded_window(kStart), nullptr);
}

TEST_F(LoadingTest, UnknownWindowOrParentNotLoadedGivesFalseWithoutError) {
  build();
  EXPECT_FALSE(rt::load_window(window_ref(0x52999999, 0x06999999)));
  EXPECT_FALSE(rt::load_window(window_ref(kMain, kMainUnit), rt::Value::control(window_ref(kStart, kStartUnit))));
  EXPECT_EQ(runtime().loaded_window(kMain), nullptr);
  EXPECT_TRUE(log().empty());
}

TEST_F(LoadingTest, DestroyingTheOwnerTakesOwnedWindowsAndEndsTheLoop) {
  build();
  ASSERT_TRUE(runtime().load_window(kStart));
  ASSERT_TRUE(rt::load_window(window_ref(kMain, kMainUnit), rt::Value::control(window_ref(kStart, kStartUnit))));
  rt::Window* main = runtime().loaded_window(kMain);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->owner(), runtime().loaded_window(kStart));
  EXPECT_TRUE(main->widget()->isWindow());
  EXPECT_EQ(main->widget()->parentWidget(), runtime().loaded_window(kStart)->widget());

  // The start window hidden is still a live window: the loop keeps running
  // until it is destroyed, which takes the owned main window along.
  runtime().loaded_window(kStart)->widget()->hide();
  bool main_went_with_it = false;
  QTimer::singleShot(0, [&] {
    rt::destroy_window(window_ref(kStart, kStartUnit), true);
    main_went_with_it = runtime().loaded_window(kMain) == nullptr && main->is_destroyed();
  });
  runtime().run_event_loop();  // returns only once the quit is posted
  EXPECT_TRUE(main_went_with_it);
  EXPECT_EQ(runtime().loaded_window(kStart), nullptr);
  EXPECT_FALSE(runtime().any_live_window());
}

TEST_F(LoadingTest, DestroyingOneOfTwoIndependentWindowsDoesNotEndTheLoop) {
  build();
  ASSERT_TRUE(runtime().load_window(kStart));
  ASSERT_TRUE(runtime().load_window(kMain));
  bool quit_after_first = true;
  QTimer::singleShot(0, [&] {
    rt::destroy_window(window_ref(kMain, kMainUnit), true);
    quit_after_first = runtime().quit_posted();
    rt::destroy_window(window_ref(kStart, kStartUnit), true);
  });
  runtime().run_event_loop();
  EXPECT_FALSE(quit_after_first);
  EXPECT_FALSE(runtime().any_live_window());
}

TEST_F(LoadingTest, ModalWindowDisablesTheOthersWhileItIsOpen) {
  build();
  ASSERT_TRUE(runtime().load_window(kStart));
  QWidget* start_widget = runtime().loaded_window(kStart)->widget();
  ASSERT_TRUE(rt::load_window(window_ref(kMain, kMainUnit), rt::Value::control(window_ref(kStart, kStartUnit)), true));
  EXPECT_FALSE(start_widget->isEnabled());
  EXPECT_EQ(runtime().loaded_window(kMain)->owner(), nullptr);  // the parent is ignored
  rt::destroy_window(window_ref(kMain, kMainUnit), true);
  EXPECT_TRUE(start_widget->isEnabled());
}

TEST_F(LoadingTest, EventLoopWithoutLiveWindowReturnsAtOnce) {
  build();
  bool timer_ran = false;
  QTimer::singleShot(0, [&] { timer_ran = true; });
  runtime().run_event_loop();
  EXPECT_TRUE(runtime().loop_started());
  EXPECT_FALSE(timer_ran);  // no message was fetched
  QCoreApplication::processEvents();
}

TEST_F(LoadingTest, IdleRoutinesRunNewestFirstAndGoWithTheirWindow) {
  build();
  ASSERT_TRUE(runtime().load_window(kStart));
  ASSERT_TRUE(runtime().load_window(kMain));
  const std::int32_t start_handle = rt::get_window_handle(window_ref(kStart, kStartUnit));
  const std::int32_t main_handle = rt::get_window_handle(window_ref(kMain, kMainUnit));
  std::vector<std::string> calls;
  int rounds = 0;
  runtime().add_idle_routine(start_handle, [&](std::intptr_t a) { calls.push_back("start " + std::to_string(a)); }, 1);
  runtime().add_idle_routine(main_handle, [&](std::intptr_t a) {
    calls.push_back("main " + std::to_string(a));
    // Idle routines run when the queue runs empty; a message makes it run
    // empty once more.
    if (++rounds == 1) QTimer::singleShot(0, [] {});
    if (rounds == 2) {
      rt::destroy_window(window_ref(kStart, kStartUnit), true);
      rt::destroy_window(window_ref(kMain, kMainUnit), true);
    }
  }, 2);
  runtime().run_event_loop();
  // The second round destroyed the start window before its entry came up:
  // that entry was dropped.
  EXPECT_EQ(calls, (std::vector<std::string>{"main 2", "start 1", "main 2"}));
}

}  // namespace
}  // namespace host_test
