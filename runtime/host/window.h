// SPDX-License-Identifier: GPL-3.0-or-later
// A loaded window: its template, its units (records[0] is the window unit) and
// its native top-level widget. Owned by the Runtime's map of loaded windows.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/format/segment.h"

class QWidget;

namespace rt {

// A point on the screen, in pixels from its top-left corner.
struct ScreenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

class Runtime;
class Unit;

class Window {
 public:
  std::uint32_t id() const;
  const format::WindowTemplate& stored() const;
  Runtime& runtime() const;

  // The top-level widget; every unit lies in it. Null once destroyed.
  QWidget* widget() const;
  // The area controls are placed in (the whole window: windows have no frame).
  QWidget* client_area() const;

  Unit* unit(std::uint32_t control_id) const;  // the window unit for its own id; null if absent
  Unit* unit_by_name(const std::string& name) const;
  Unit& window_unit() const;

  bool is_loaded() const;   // has a live native window
  bool is_closing() const;  // a close request is pending
  bool is_destroyed() const;  // destroyed; its units raise no more events

  // The window that owns this one (it goes when its owner goes); null if none.
  Window* owner() const;

  // Starts moving the window while the left button is held: a press on the
  // window's background, or on a control that lets the window be dragged by it
  // (GroupBox, Label), which forwards the press here. Does nothing when the
  // window's drag-anywhere setting is off.
  void begin_drag(ScreenPoint pointer);

 private:
  friend class Runtime;
  Window() = default;
  struct State;
  std::unique_ptr<State> state_;

 public:
  ~Window();
};

}  // namespace rt
