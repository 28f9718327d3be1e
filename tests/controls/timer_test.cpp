// SPDX-License-Identifier: GPL-3.0-or-later
// The Timer's period rules and tick delivery.
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include "runtime/controls/timer.h"
#include "tests/controls/widget_fixture.h"

namespace controls_test {
namespace {

using rt::controls::PeriodicTicker;

TEST(TimerTicker, APositivePeriodTicksAndZeroStops) {
  ensure_app();
  int ticks = 0;
  PeriodicTicker ticker([&] { ++ticks; });
  EXPECT_FALSE(ticker.running());
  ticker.set_period(5);
  EXPECT_TRUE(ticker.running());
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }));

  ticker.set_period(0);
  EXPECT_FALSE(ticker.running());
  EXPECT_EQ(ticker.period(), 0);
  const int stopped_at = ticks;
  QTest::qWait(50);  // ten periods: none may arrive
  EXPECT_EQ(ticks, stopped_at);
}

TEST(TimerTicker, ANegativePeriodCountsAsZero) {
  ensure_app();
  PeriodicTicker ticker([] {});
  ticker.set_period(20);
  ticker.set_period(-5);
  EXPECT_EQ(ticker.period(), 0);
  EXPECT_FALSE(ticker.running());
}

TEST(TimerTicker, SettingTheSamePeriodDoesNotRestartTheCountdown) {
  ensure_app();
  int ticks = 0;
  PeriodicTicker ticker([&] { ++ticks; });
  ticker.set_period(40);
  // Setting the same period far more often than it lasts: were the
  // countdown restarted each time, no tick would ever come.
  QTimer again;
  QObject::connect(&again, &QTimer::timeout, [&] { ticker.set_period(40); });
  again.start(5);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 3000));

}

TEST(TimerTicker, TicksThatComeWhileTheRoutineRunsAreDeliveredOnceAfterwards) {
  ensure_app();
  int depth = 0, deepest = 0, ticks = 0;
  PeriodicTicker* self = nullptr;
  PeriodicTicker ticker([&] {
    ++ticks;
    ++depth;
    deepest = std::max(deepest, depth);
    if (ticks == 1) {
      // A routine that runs an event loop of its own (a message box does)
      // for many periods.
      QEventLoop nested;
      QTimer::singleShot(60, &nested, &QEventLoop::quit);
      nested.exec();
    }
    --depth;
  });
  self = &ticker;
  ticker.set_period(5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }));
  EXPECT_EQ(deepest, 1) << "a tick ran inside the running routine";
  self->set_period(0);
}

TEST(TimerTicker, TheRoutineMayEndItsOwnTimer) {
  ensure_app();
  int ticks = 0;
  std::unique_ptr<PeriodicTicker> ticker;
  ticker = std::make_unique<PeriodicTicker>([&] {
    ++ticks;
    ticker.reset();
  });
  ticker->set_period(5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticker == nullptr; }));
  QTest::qWait(30);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace controls_test
