// SPDX-License-Identifier: GPL-3.0-or-later
// The embedded window-template segment read back, and what the tests compare
// against the window tables: one row per control.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/format/segment.h"
#include "runtime/unit_types.h"

namespace ui_test {

// Unit type codes as stored: kWindow, kEditBox, ...
using namespace rt::unit_type_code;

inline constexpr std::uint32_t kVisible = 1;
inline constexpr std::uint32_t kDisabled = 2;
inline constexpr std::uint32_t kTabStop = 4;
inline constexpr std::uint32_t kArrow = 0;
inline constexpr std::uint32_t kHand = 0x7F89;

using Bindings = std::vector<std::pair<int, std::string>>;

// The segment embedded in trainer_ui, read once with the runtime's reader.
const rt::format::Segment& stored_segment();
const rt::format::WindowTemplate& stored_window(std::uint32_t window_id);
// The record with this name; fails the test (and throws) when there is none.
const rt::format::ControlRecord& record_named(const rt::format::WindowTemplate& window, std::string_view name);
const rt::format::ControlRecord& record_with_id(const rt::format::WindowTemplate& window, std::uint32_t id);

// The caption (or an edit box's content) held in the record's block, decoded
// by the control type's own reader; nothing for types without one.
std::optional<std::string> caption_of(const rt::format::ControlRecord& record);
// The event bindings with their routine offsets turned back into handler names.
Bindings bindings_of(const rt::format::ControlRecord& record);

struct ControlRow {
  const char* name;
  std::uint32_t type;
  std::int32_t left, top, width, height;  // not compared for timers
  const char* caption;                    // nullptr: the type has none
  std::uint32_t parent = 0;
  std::uint32_t flags = kVisible;
  std::uint32_t pointer = kArrow;
  Bindings events = {};
};

// Compares one control of the stored window with its row.
void expect_control(const rt::format::WindowTemplate& window, const ControlRow& row);

}  // namespace ui_test
