// SPDX-License-Identifier: GPL-3.0-or-later
// The base of every control unit: the unit keeps a guarded pointer to its
// native widget (the widget itself belongs to its container through Qt's
// parent chain) and places it as the control record says.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "runtime/format/blocks/block_result.h"
#include "runtime/format/segment.h"
#include "runtime/host/unit.h"
#include "runtime/host/unit_type.h"

namespace rt::controls {

class ControlUnit : public Unit {
 public:
  ControlUnit(const UnitCreation& creation, const UnitType& type, QWidget* widget);
  ~ControlUnit() override;
  QWidget* widget() const override { return widget_.data(); }

 protected:
  // Own properties that only keep their value (settings the looks do not
  // depend on) live here; a type answers its live properties itself and
  // passes the rest on.
  Value get_own_property(int index) const override;
  void set_own_property(int index, const Value& value) override;
  void keep_setting(int index, Value value) { settings_[index] = std::move(value); }

  // A callback for the widget that does nothing once this unit is gone: the
  // window frees its units and their widgets separately.
  template <typename F>
  auto while_alive(F f) {
    return [alive = std::weak_ptr<bool>(alive_), f](auto&&... args) {
      if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
    };
  }

  QPointer<QWidget> widget_;

 private:
  std::map<int, Value> settings_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Stored position and size, visibility, disabled state, Tab order and pointer.
// Widgets that take keyboard input keep `focus` unless they are in the Tab
// order, where they get the strong focus policy.
void place_control(QWidget& widget, const format::ControlRecord& record,
                   Qt::FocusPolicy focus = Qt::ClickFocus);

// A block the type accepts, or nothing when its version is above the type's
// highest (the control is then not created). A malformed block ends the
// program with the template error.
template <typename Block>
std::optional<Block> accepted(format::BlockResult<Block> result) {
  end_on_broken_block(result.outcome == format::BlockOutcome::kMalformed);
  if (!result.ok()) return std::nullopt;
  return std::move(result.block);
}

inline Value bytes_value(std::span<const std::uint8_t> bytes) { return Value::byte_set(ByteBlock::copy_of(bytes)); }
inline std::vector<std::uint8_t> bytes_of(const Value& v) {
  const auto b = v.as_byte_set().bytes();
  return {b.begin(), b.end()};
}

}  // namespace rt::controls
