// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/timer.h"

#include <QWidget>

#include "runtime/unit_types.h"
#include "runtime/controls/control_unit.h"
#include "runtime/controls/property_rows.h"
#include "runtime/format/blocks/block_types.h"
#include "runtime/format/blocks/simple_blocks.h"

namespace rt::controls {

// The backend timer calls expired at each period. It is created idle and only set_period starts
// it.
PeriodicTicker::PeriodicTicker(std::function<void()> tick)
    : tick_(std::move(tick)), timer_(backend::make_repeating_timer([this] { expired(); })) {}

// The ticker may end inside its own tick (the routine closed the window): the
// backend's timer allows that.
PeriodicTicker::~PeriodicTicker() { *alive_ = false; }

bool PeriodicTicker::running() const { return timer_->active(); }

// A negative period becomes 0, which stops the timer and drops any pending tick. Setting the same
// value returns early, so the countdown keeps running. Going from 50 to 100 restarts the countdown
// from zero.
void PeriodicTicker::set_period(std::int32_t period) {
  if (period < 0) period = 0;
  if (period == period_) return;
  period_ = period;
  timer_->stop();
  pending_ = false;
  if (period_ > 0) timer_->start(period_);
}

// A tick that arrives while tick_ runs only sets pending_. After the routine returns, one deferred
// expired is posted, so any number of nested ticks collapse into one.
void PeriodicTicker::expired() {
  if (in_tick_) {
    pending_ = true;
    return;
  }
  // This local copy keeps the flag alive even if the ticker is destroyed inside tick_, so it can
  // still be read afterwards.
  const std::shared_ptr<bool> alive = alive_;
  in_tick_ = true;
  tick_();
  // The routine may have destroyed the Timer (its window closed).
  if (!*alive) return;
  in_tick_ = false;
  if (pending_) {
    pending_ = false;
    // Posted only while the period is still positive, because the routine may have stopped the
    // timer. The posted call checks the flag again, since the ticker may be gone by the time it
    // runs.
    if (period_ > 0)
      backend::post_to_event_loop([this, alive] {
        if (*alive) expired();
      });
  }
}

namespace {

class TimerUnit final : public ControlUnit {
 public:
  TimerUnit(const UnitCreation& c, std::int32_t period, QWidget* host)
      : ControlUnit(c, timer_type(), host), ticker_([this] { raise_event(0); }) {
    ticker_.set_period(period);
  }

  PeriodicTicker& ticker() { return ticker_; }
  const PeriodicTicker& ticker() const { return ticker_; }

 private:
  PeriodicTicker ticker_;
};

// Returns no unit when the block is not accepted. Otherwise the block's interval becomes the
// starting period, and 0 leaves the timer stopped.
std::unique_ptr<Unit> create(const UnitCreation& c) {
  auto block = accepted(format::parse_timer_block(c.type_block()));
  if (!block) return nullptr;
  const std::int32_t period = block->interval_ms;
  // The Timer's native window: never shown, takes no input, has no size.
  auto* host = new QWidget(c.container);
  host->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  host->setAttribute(Qt::WA_DontShowOnScreen, true);
  host->setGeometry(0, 0, 0, 0);
  host->setFocusPolicy(Qt::NoFocus);
  host->hide();
  return std::make_unique<TimerUnit>(c, period, host);
}

}  // namespace

const UnitType& timer_type() {
  constexpr format::BlockNames kNames = format::BlockType<format::TimerBlock>::kNames;
  static const UnitType type =
      make_unit_type(kNames.code, kNames.chinese, kNames.english, kTypeRaisesEvents,
                     {RowsOf<TimerUnit>::live(
                         property::timer::kPeriod, "Period", type_code::kInt,
                         [](const TimerUnit& u) { return Value::integer(u.ticker().period()); },
                         [](TimerUnit& u, const Value& v) { u.ticker().set_period(v.as_int()); })},
                     create);
  return type;
}

}  // namespace rt::controls
