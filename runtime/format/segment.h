// SPDX-License-Identifier: GPL-3.0-or-later
// The window-template segment as a description: what the reader gives and the
// writer takes. Texts are UTF-8 here; the stored form is GBK.
//
// Stored layout (little-endian):
//   segment:  array size (8 * n), n window ids, n object slots (ignored), n window templates
//   template: reserved, class value, name (counted), comment (counted), control count m,
//             list size, m control ids, m record offsets, m records (32-bit length + bytes)
//   record:   unit type, 20 reserved bytes, name (zero-terminated), comment (zero-terminated),
//             reserved, left, top, width, height, reserved, parent, child count, children,
//             pointer (byte block of 4), tag (zero-terminated), reserved, flags, reserved,
//             event count, (event, routine offset) pairs, 20 reserved bytes, type-specific block
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rt::format {

// Control record flags.
inline constexpr std::uint32_t kFlagVisible = 1u << 0;
inline constexpr std::uint32_t kFlagDisabled = 1u << 1;
inline constexpr std::uint32_t kFlagTabStop = 1u << 2;

// Pointer values.
inline constexpr std::uint32_t kPointerArrow = 0;
inline constexpr std::uint32_t kPointerHand = 0x00007F89;

// A stored routine offset meaning "no routine".
inline constexpr std::uint32_t kNoRoutine = 0xFFFFFFFF;

struct EventBinding {
  std::int32_t event = 0;
  std::uint32_t routine_offset = kNoRoutine;
  friend bool operator==(const EventBinding&, const EventBinding&) = default;
};

struct ControlRecord {
  std::uint32_t id = 0;         // from the template's control id array
  std::uint32_t unit_type = 0;  // library * 65536 + type number
  std::string name;
  std::string comment;
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  std::uint32_t parent = 0;  // 0: the window; else a PageControl or GroupBox id
  // Contained controls. For a PageControl: page by page, each page ended by 0.
  std::vector<std::uint32_t> children;
  std::uint32_t pointer = kPointerArrow;
  std::string tag;
  std::uint32_t flags = kFlagVisible;
  std::vector<EventBinding> events;
  std::vector<std::uint8_t> type_block;  // handed to the unit type; empty = defaults
  friend bool operator==(const ControlRecord&, const ControlRecord&) = default;
};

struct WindowTemplate {
  std::uint32_t window_id = 0;  // 0x52xxxxxx
  std::uint32_t reserved = 0;
  std::uint32_t class_value = 0;  // 0x19xxxxxx
  std::string name;
  std::string comment;
  // records[0] is the window unit (id 0x06xxxxxx); its geometry is the stored
  // position and size, its type block the window block.
  std::vector<ControlRecord> records;
  friend bool operator==(const WindowTemplate&, const WindowTemplate&) = default;
};

struct Segment {
  std::vector<WindowTemplate> windows;
  friend bool operator==(const Segment&, const Segment&) = default;
};

// Thrown by the reader for a segment that cannot be read to its end (truncated,
// counts or lengths that do not fit, text that is not valid GBK). The runtime
// turns it into its fatal "载入窗口模板数据段出错!".
struct FormatError {
  std::string what;
};

Segment read_segment(std::span<const std::uint8_t> bytes);  // throws FormatError

// The same reading with the same checks, for a reader that keeps the segment's
// bytes for as long as it uses the description (the runtime with the program's
// constant data): the type blocks, which hold the pictures, are not copied.
// Each record's type_block stays empty; type_blocks[w][r] views the block of
// record r of window w inside `bytes`.
struct SegmentInPlace {
  Segment segment;
  std::vector<std::vector<std::span<const std::uint8_t>>> type_blocks;
};
SegmentInPlace read_segment_in_place(std::span<const std::uint8_t> bytes);  // throws FormatError
std::vector<std::uint8_t> write_segment(const Segment& segment);  // throws FormatError for unencodable text

}  // namespace rt::format
