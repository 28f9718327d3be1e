// SPDX-License-Identifier: GPL-3.0-or-later
// The base of every control unit: the unit keeps a guarded pointer to its
// native widget (the widget itself belongs to its container through Qt's
// parent chain) and places it as the control record says.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "runtime/format/blocks/block_result.h"
#include "runtime/format/blocks/log_font.h"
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
  // Shows the stored font and keeps it as the byte set its font property reads.
  void show_stored_font(int number, const std::optional<format::LogFont>& font);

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
