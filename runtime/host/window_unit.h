// SPDX-License-Identifier: GPL-3.0-or-later
// The window unit (type 0x10001): the first unit of every window, whose
// native widget is the window itself. Its block gives the frame, background,
// placement, title and icon; its own properties follow the common eight.
#pragma once

#include <QPointer>
#include <QString>

#include "runtime/host/window_widget.h"

#include "runtime/unit_types.h"
#include "runtime/format/blocks/window_block.h"
#include "runtime/host/unit.h"
#include "runtime/host/unit_type.h"
#include "runtime/host/window.h"

namespace rt {

class WindowWidget;

inline constexpr std::uint32_t kWindowUnitType = unit_type_code::kWindow;

// Private messages a window understands.
inline constexpr std::uint32_t kCloseRequest = 0x8065;
inline constexpr std::uint32_t kTrayNotification = 0x8064;

// Mouse messages a tray notification carries as its second value.
inline constexpr std::int64_t kLeftButtonUp = 0x0202;
inline constexpr std::int64_t kLeftButtonDoubleClick = 0x0203;
inline constexpr std::int64_t kRightButtonUp = 0x0205;
inline constexpr std::int64_t kContextMenu = 0x007B;

// The window's title and class name by number (all its numbers are in
// runtime/unit_types.h).
inline constexpr int kWindowTitle = property::window::kTitle;
inline constexpr int kWindowClassName = property::window::kClassName;

class WindowUnit : public Unit {
 public:
  WindowUnit(const UnitCreation& creation, const UnitType& type, format::WindowBlock settings);
  ~WindowUnit() override;

  QWidget* widget() const override;
  QWidget* container_for(std::uint32_t child_id) const override;
  void finish_creation() override;

  const format::WindowBlock& settings() const { return settings_; }

  // Shows the window as its start position says (as stored, minimized, maximized).
  void show_initially();
  void begin_drag(ScreenPoint pointer);
  // The user asked to close the window (window manager close, Esc).
  void request_user_close();

  // 0x8065: destroy the window now (no event 1). 0x8064: tray notification
  // (a: icon identifier, b: mouse message) raising event 9 with 1, 2 or 3.
  std::optional<std::int64_t> private_message(std::uint32_t message, std::int64_t a, std::int64_t b) override;

 private:
  friend UnitType window_unit_type();
  // The rows of the window's own properties: its stored settings, read as
  // they are and shown again once set.
  static std::vector<PropertyRow> property_rows();

  Qt::WindowFlags window_flags() const;
  void apply_flags();
  void apply_background();
  void apply_icon();
  QString shown_title() const;

  format::WindowBlock settings_;
  QPointer<WindowWidget> widget_;
  std::int32_t music_repeat_ = 0, f1_help_ = 0, help_context_ = 0, keep_title_active_ = 0;
};

// The type descriptor of the window unit, with its 32 properties.
UnitType window_unit_type();

}  // namespace rt
