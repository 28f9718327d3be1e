// SPDX-License-Identifier: GPL-3.0-or-later
// The event loop and repeating timers on Qt's: a QEventLoop whose dispatcher
// says when it is about to wait (the idle moment), and a coarse QTimer.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "runtime/host/backend.h"

namespace rt::backend {
namespace {

// The loop run_event_loop runs now; null between runs.
QEventLoop* running_loop = nullptr;

class QtRepeatingTimer final : public RepeatingTimer {
 public:
  explicit QtRepeatingTimer(std::function<void()> expired) : timer_(new QTimer) {
    timer_->setTimerType(Qt::CoarseTimer);
    QObject::connect(timer_, &QTimer::timeout, timer_, std::move(expired));
  }
  ~QtRepeatingTimer() override {
    timer_->stop();
    timer_->disconnect();
    // The timer may go inside its own expiry (the routine closed the
    // window): the timer object goes once its signal has returned.
    timer_->deleteLater();
  }
  void start(std::int32_t period_ms) override { timer_->start(period_ms); }
  void stop() override { timer_->stop(); }
  bool active() const override { return timer_->isActive(); }

 private:
  QTimer* timer_;
};

}  // namespace

void run_event_loop(const std::function<void()>& idle) {
  QEventLoop loop;
  running_loop = &loop;
  QMetaObject::Connection idle_connection;
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    idle_connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, idle);
  }
  loop.exec();
  QObject::disconnect(idle_connection);
  running_loop = nullptr;
}

void quit_event_loop() {
  if (running_loop != nullptr) running_loop->exit(0);
}

std::unique_ptr<RepeatingTimer> make_repeating_timer(std::function<void()> expired) {
  return std::make_unique<QtRepeatingTimer>(std::move(expired));
}

}  // namespace rt::backend
