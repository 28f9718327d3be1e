// SPDX-License-Identifier: GPL-3.0-or-later
// The Timer unit (时钟): an invisible control whose event 0 fires every
// period. The period is its property 8; 0 means stopped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/host/backend.h"
#include "runtime/host/unit_type.h"

namespace rt::controls {

// The period rules and the tick delivery of a Timer, apart from the unit:
// - a negative period counts as 0, and 0 stops;
// - setting the period it already has changes nothing (the countdown goes on);
// - any other period restarts the countdown;
// - ticks never pile up: a tick that comes while the tick routine runs (from
//   a nested event loop) is delivered once, after the routine has returned.
class PeriodicTicker {
 public:
  explicit PeriodicTicker(std::function<void()> tick);
  ~PeriodicTicker();
  PeriodicTicker(const PeriodicTicker&) = delete;
  PeriodicTicker& operator=(const PeriodicTicker&) = delete;

  std::int32_t period() const { return period_; }
  void set_period(std::int32_t period);
  bool running() const;

 private:
  void expired();

  std::function<void()> tick_;
  std::unique_ptr<backend::RepeatingTimer> timer_;
  std::int32_t period_ = 0;
  bool in_tick_ = false;
  bool pending_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

const UnitType& timer_type();

}  // namespace rt::controls
