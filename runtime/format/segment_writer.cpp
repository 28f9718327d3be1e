// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a segment description in the stored form. Reserved fields and the
// object slots are written as zero; lengths, offsets and the list size are
// computed, so the result always reads back to the same description.
#include <string>

#include "runtime/format/byte_writer.h"
#include "runtime/format/segment.h"

namespace rt::format {
namespace {

// Length of each run of reserved zero bytes; every record has one such run before its name and
// another before its type block.
constexpr std::size_t kReservedRun = 20;

// Builds one control record in a buffer of its own, so that write_window knows its byte size
// before it writes the offsets and lengths that come ahead of it; the field order here is the
// stored order.
std::vector<std::uint8_t> write_record(const ControlRecord& rec) {
  ByteWriter w;
  w.u32(rec.unit_type);
  w.zeros(kReservedRun);
  w.zero_terminated_text(rec.name, "control name");
  w.zero_terminated_text(rec.comment, "control comment");
  w.u32(0);
  w.i32(rec.left);
  w.i32(rec.top);
  w.i32(rec.width);
  w.i32(rec.height);
  w.u32(0);
  w.u32(rec.parent);
  w.length(rec.children.size(), "child list");
  for (std::uint32_t child : rec.children) w.u32(child);
  w.u32(4);
  w.u32(rec.pointer);
  w.zero_terminated_text(rec.tag, "tag");
  w.u32(0);
  w.u32(rec.flags);
  w.u32(0);
  w.length(rec.events.size(), "event bindings");
  for (const EventBinding& e : rec.events) {
    w.i32(e.event);
    w.u32(e.routine_offset);
  }
  w.zeros(kReservedRun);
  w.bytes(rec.type_block);
  return w.take();
}

// The first record is the window's own unit, so a template with no records is rejected with
// FormatError before anything is written.
void write_window(ByteWriter& w, const WindowTemplate& t) {
  if (t.records.empty()) throw FormatError{"window template without its window unit"};
  w.u32(t.reserved);
  w.u32(t.class_value);
  w.counted_text(t.name, "window name");
  w.counted_text(t.comment, "window comment");
  w.length(t.records.size(), "control list");

  // All records are built first: the list size and every offset depend on their sizes.
  std::vector<std::vector<std::uint8_t>> records;
  records.reserve(t.records.size());
  for (const ControlRecord& rec : t.records) records.push_back(write_record(rec));

  // Eight bytes per record for its id and its offset, plus a 4-byte length prefix and the body of
  // each record; records of 30 and 50 bytes give 16 + 34 + 54 = 104.
  std::size_t list_size = 8 * records.size();
  for (const auto& r : records) list_size += 4 + r.size();
  w.length(list_size, "control list");
  for (const ControlRecord& rec : t.records) w.u32(rec.id);
  // Offsets count from the first record's length prefix, so records of 30 and 50 bytes get offsets
  // 0 and 34.
  std::size_t offset = 0;
  for (const auto& r : records) {
    w.length(offset, "record offset");
    offset += 4 + r.size();
  }
  for (const auto& r : records) {
    w.length(r.size(), "control record");
    w.bytes(r);
  }
}

}  // namespace

// The window list is 8 bytes per window: all the window ids, then a zero word per window; three
// windows give a length of 24, then the window bodies in the same order.
std::vector<std::uint8_t> write_segment(const Segment& segment) {
  ByteWriter w;
  w.length(8 * segment.windows.size(), "window list");
  for (const WindowTemplate& t : segment.windows) w.u32(t.window_id);
  w.zeros(4 * segment.windows.size());
  for (const WindowTemplate& t : segment.windows) write_window(w, t);
  return w.take();
}

}  // namespace rt::format
