// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/format/blocks/label_block.h"

namespace rt::format {

// Passes highest version 2. The sixteen 32-bit values are 3+3+1+1+2+3+3. Here the font comes
// before the picture, the reverse of the CheckBox block.
BlockResult<LabelBlock> parse_label_block(std::span<const std::uint8_t> bytes, Keep keep) {
  return parse_versioned_block<LabelBlock>(bytes, LabelBlock::kHighestVersion, [](ByteReader& r, LabelBlock& b) {
    for (auto& v : b.settings_a) v = r.i32("label setting");
    for (auto& v : b.colours_a) v = r.u32("label colour");
    b.caption_colour = r.u32("caption colour");
    b.background_colour = r.u32("background colour");
    for (auto& v : b.settings_b) v = r.i32("label setting");
    for (auto& v : b.colours_b) v = r.u32("label colour");
    for (auto& v : b.settings_c) v = r.i32("label setting");
    b.font = read_font_block(r, "font");
    b.picture = r.byte_field("picture");
    b.caption = r.counted_text("caption");
    // Version 2 adds two counted texts after the caption. Earlier versions end at the caption.
    if (b.version >= 2) {
      b.text_1 = r.counted_text("label text");
      b.text_2 = r.counted_text("label text");
    }
  }, keep);
}

// Writes the same sequence as the parser, with the font block before the picture. The version
// decides whether the two texts are written.
std::vector<std::uint8_t> write_label_block(const LabelBlock& b) {
  ByteWriter w;
  w.u32(b.version);
  for (auto v : b.settings_a) w.i32(v);
  for (auto v : b.colours_a) w.u32(v);
  w.u32(b.caption_colour);
  w.u32(b.background_colour);
  for (auto v : b.settings_b) w.i32(v);
  for (auto v : b.colours_b) w.u32(v);
  for (auto v : b.settings_c) w.i32(v);
  write_font_block(w, b.font, "font");
  w.byte_block(b.picture, "picture");
  w.counted_text(b.caption, "caption");
  if (b.version >= 2) {
    w.counted_text(b.text_1, "label text");
    w.counted_text(b.text_2, "label text");
  }
  return w.take();
}

}  // namespace rt::format
