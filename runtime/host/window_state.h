// SPDX-License-Identifier: GPL-3.0-or-later
// The inside of a loaded window, shared by the runtime's files only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "runtime/host/runtime.h"
#include "runtime/host/unit.h"
#include "runtime/host/window.h"

namespace rt {

class WindowUnit;

struct Window::State {
  Runtime* runtime = nullptr;
  const StoredWindow* stored = nullptr;
  // Units in creation order; [0] is the window unit. Destroyed in reverse, so
  // the window unit (which owns the top-level widget) goes last.
  std::vector<std::unique_ptr<Unit>> units;
  std::unordered_map<std::uint32_t, Unit*> by_id;  // looked up on every property access
  std::unordered_map<std::uint32_t, std::size_t> record_index;  // control id -> stored record, on every event
  WindowUnit* window_unit = nullptr;
  Window* owner = nullptr;
  bool closing = false;
  bool destroyed = false;
  // Top-level widgets this window disabled while it is open modally.
  std::vector<QPointer<QWidget>> disabled_by_modal;

  ~State() {
    while (!units.empty()) units.pop_back();
  }
};

}  // namespace rt
