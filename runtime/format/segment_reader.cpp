// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the window-template segment into its description. Every count and
// length is checked against the bytes that are really there before it is
// used, record offsets must name the records' real positions, and the list
// size must match what the records occupy, so any damage ends in FormatError.
#include <string>

#include "runtime/format/byte_reader.h"
#include "runtime/format/segment.h"

namespace rt::format {
namespace {

// Length of each reserved run in a record, one after the unit type and one after the event
// bindings; the reader skips both.
constexpr std::size_t kReservedRun = 20;

// Where a record's type block goes: copied into the record, or, when `views`
// is given, left where it lies and viewed from there.
using BlockViews = std::vector<std::span<const std::uint8_t>>;

// The reader must be bounded to this one record, because rest() at the end takes all that is left
// as the type block. Fields are read in the record layout described in segment.h. When `views` is
// not null, the type block is appended there and rec.type_block stays empty; otherwise the block
// is copied.
ControlRecord read_record(ByteReader& r, std::uint32_t id, BlockViews* views) {
  ControlRecord rec;
  rec.id = id;
  rec.unit_type = r.u32("unit type code");
  r.skip(kReservedRun, "reserved bytes after the unit type");
  rec.name = r.zero_terminated_text("control name");
  rec.comment = r.zero_terminated_text("control comment");
  r.skip(4, "reserved word before the geometry");
  rec.left = r.i32("left");
  rec.top = r.i32("top");
  rec.width = r.i32("width");
  rec.height = r.i32("height");
  r.skip(4, "reserved word after the geometry");
  rec.parent = r.u32("parent");
  const std::uint32_t child_count = r.u32("child count");
  // Checks the child count against the bytes left before reserve(), so a forged count fails
  // instead of allocating.
  r.expect_items(child_count, 4, "children");
  rec.children.reserve(child_count);
  for (std::uint32_t i = 0; i < child_count; ++i) rec.children.push_back(r.u32("child id"));

  const auto pointer = r.byte_block_view("pointer");
  // A 4-byte block holds the pointer value, and an empty block means the arrow. Any other size
  // fails.
  if (pointer.size() == 4) {
    // The block has already been consumed, so position() - 4 is its first byte, and a failure
    // would name that position.
    ByteReader p(pointer, r.position() - 4);
    rec.pointer = p.u32("pointer");
  } else if (pointer.empty()) {
    rec.pointer = kPointerArrow;  // no pointer stored: the default arrow
  } else {
    r.fail("pointer block of " + std::to_string(pointer.size()) + " bytes, expected 4");
  }

  rec.tag = r.zero_terminated_text("tag");
  r.skip(4, "reserved word before the flags");
  rec.flags = r.u32("flags");
  r.skip(4, "reserved word after the flags");
  const std::uint32_t event_count = r.u32("event count");
  r.expect_items(event_count, 8, "event bindings");
  rec.events.reserve(event_count);
  for (std::uint32_t i = 0; i < event_count; ++i) {
    EventBinding e;
    e.event = r.i32("event number");
    e.routine_offset = r.u32("routine offset");
    rec.events.push_back(e);
  }
  r.skip(kReservedRun, "reserved bytes after the event bindings");
  // Whatever follows the reserved run up to the record's end is the type block, which may be
  // empty.
  const auto block = r.rest();
  if (views != nullptr) {
    views->push_back(block);
  } else {
    rec.type_block.assign(block.begin(), block.end());
  }
  return rec;
}

// A count of 0 fails because records[0] must be the window unit. The controls live in a sub-reader
// of list_size bytes, which holds all ids, then all offsets, then the records.
WindowTemplate read_window(ByteReader& r, std::uint32_t window_id, BlockViews* views) {
  WindowTemplate w;
  w.window_id = window_id;
  w.reserved = r.u32("window reserved word");
  w.class_value = r.u32("class value");
  w.name = r.counted_text("window name");
  w.comment = r.counted_text("window comment");
  const std::uint32_t count = r.u32("control count");
  if (count == 0) r.fail("window template without its window unit");
  const std::uint32_t list_size = r.u32("list size");
  ByteReader list = r.sub(list_size, "control list");

  // Each control needs at least its id, its offset and its record length.
  list.expect_items(count, 12, "controls");
  std::vector<std::uint32_t> ids(count);
  std::vector<std::uint32_t> offsets(count);
  for (auto& id : ids) id = list.u32("control id");
  for (auto& offset : offsets) offset = list.u32("record offset");

  // The absolute position of the first record, which the stored offsets count from.
  const std::size_t records_start = list.position();
  w.records.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    // For example, with two records offsets[0] must be 0 and offsets[1] must be 4 plus the first
    // record's length, since each record starts with its 4-byte length word.
    const std::size_t at = list.position() - records_start;
    if (offsets[i] != at) {
      list.fail("record offset " + std::to_string(offsets[i]) + " of control " + std::to_string(i) +
                " does not match its position " + std::to_string(at));
    }
    const std::uint32_t length = list.u32("record length");
    // Each record gets its own reader of `length` bytes, so read_record cannot run into the next
    // record.
    ByteReader record = list.sub(length, "control record");
    w.records.push_back(read_record(record, ids[i], views));
  }
  // list_size must match the ids, offsets and records exactly; spare bytes fail.
  if (!list.at_end()) {
    list.fail("list size exceeds the control records by " + std::to_string(list.remaining()) + " bytes");
  }
  return w;
}

// When `views` is not null, one BlockViews is added per window, in the order of s.windows, so
// type_blocks[w][r] matches windows[w].records[r].
Segment read_windows(std::span<const std::uint8_t> bytes, std::vector<BlockViews>* views) {
  ByteReader r(bytes);
  const std::uint32_t array_size = r.u32("array size");
  // The array size counts both the id and object-slot arrays at 4 bytes each per window, so 24
  // means three windows.
  if (array_size % 8 != 0) r.fail("array size " + std::to_string(array_size) + " is not a multiple of 8");
  const std::uint32_t n = array_size / 8;
  // Checked before the vector of n ids is allocated.
  r.expect_items(n, 8, "window ids and object slots");
  std::vector<std::uint32_t> ids(n);
  for (auto& id : ids) id = r.u32("window id");
  // n is widened before multiplying so the slot length cannot wrap.
  r.skip(static_cast<std::size_t>(n) * 4, "object slots");

  Segment s;
  s.windows.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    BlockViews* window_views = nullptr;
    // The entry is added before read_window so its index matches the window. Nothing else is added
    // to `views` during that call, so the pointer stays valid.
    if (views != nullptr) window_views = &views->emplace_back();
    s.windows.push_back(read_window(r, ids[i], window_views));
  }
  // The templates must end exactly at the segment's end.
  if (!r.at_end()) r.fail(std::to_string(r.remaining()) + " bytes after the last window template");
  return s;
}

}  // namespace

Segment read_segment(std::span<const std::uint8_t> bytes) { return read_windows(bytes, nullptr); }

// The spans in type_blocks point into `bytes`, which must outlive the result.
SegmentInPlace read_segment_in_place(std::span<const std::uint8_t> bytes) {
  SegmentInPlace in_place;
  in_place.segment = read_windows(bytes, &in_place.type_blocks);
  return in_place;
}

}  // namespace rt::format
