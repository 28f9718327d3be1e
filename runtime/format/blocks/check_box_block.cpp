// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/format/blocks/check_box_block.h"

namespace rt::format {

// Passes kHighestVersion (2) to parse_versioned_block so a later version is refused. The lambda
// reads fields in stored order, and reads the data source and column only when the version read is
// 2 or more.
BlockResult<CheckBoxBlock> parse_check_box_block(std::span<const std::uint8_t> bytes, Keep keep) {
  return parse_versioned_block<CheckBoxBlock>(bytes, CheckBoxBlock::kHighestVersion, [](ByteReader& r, CheckBoxBlock& b) {
    for (auto& v : b.look) v = r.i32("look setting");
    b.caption_colour = r.u32("caption colour");
    b.background_colour = r.u32("background colour");
    // Any nonzero 32-bit value counts as ticked. The writer stores true as 1, so a stored 5 comes
    // back as 1 after a round trip.
    b.ticked = r.u32("ticked") != 0;
    b.picture = r.byte_field("picture");
    b.font = read_font_block(r, "font");
    b.caption = r.counted_text("caption");
    if (b.version >= 2) {
      b.data_source = r.counted_text("data source");
      b.data_column = r.counted_text("data column");
    }
  }, keep);
}

// Writes the fields in exactly the order the parser reads them. The version field alone decides
// whether the two version-2 texts are written, so a block set to version 1 drops them.
std::vector<std::uint8_t> write_check_box_block(const CheckBoxBlock& b) {
  ByteWriter w;
  w.u32(b.version);
  for (auto v : b.look) w.i32(v);
  w.u32(b.caption_colour);
  w.u32(b.background_colour);
  w.u32(b.ticked);
  w.byte_block(b.picture, "picture");
  write_font_block(w, b.font, "font");
  w.counted_text(b.caption, "caption");
  if (b.version >= 2) {
    w.counted_text(b.data_source, "data source");
    w.counted_text(b.data_column, "data column");
  }
  return w.take();
}

}  // namespace rt::format
