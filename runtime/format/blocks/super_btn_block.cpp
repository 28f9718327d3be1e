// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/format/blocks/super_btn_block.h"

namespace rt::format {
namespace {

SuperBtnColours read_colours(ByteReader& r) {
  SuperBtnColours c;
  c.caption = r.u32("caption colour");
  c.face = r.u32("face colour");
  return c;
}

void write_colours(ByteWriter& w, const SuperBtnColours& c) {
  w.u32(c.caption);
  w.u32(c.face);
}

}  // namespace

// parse_versioned_block is given kHighestVersion and this lambda for the body, and the header says
// a higher version is refused. The lambda reads fields in exactly the order write_super_btn_block
// writes them, ending with colour_v2 and picture_v2, which are read only when b.version is at
// least 2. `keep` decides whether the five byte fields become copies or views of `bytes`.
BlockResult<SuperBtnBlock> parse_super_btn_block(std::span<const std::uint8_t> bytes, Keep keep) {
  return parse_versioned_block<SuperBtnBlock>(bytes, SuperBtnBlock::kHighestVersion, [](ByteReader& r, SuperBtnBlock& b) {
    // Seven settings, then two colours, each in array order, matching the two loops in
    // write_super_btn_block.
    for (auto& v : b.settings) v = r.i32("super button setting");
    for (auto& v : b.colours) v = r.u32("super button colour");
    b.setting_10 = r.i32("super button setting");
    // Any non-zero word becomes true, and writing stores true as 1, so a stored 5 reads back as 1
    // after a round trip.
    b.builtin_sound = r.u32("built-in sound") != 0;
    b.setting_12 = r.i32("super button setting");
    // Three states of two words each (caption, then face), in the order normal, hover, pressed.
    b.normal = read_colours(r);
    b.hover = read_colours(r);
    b.pressed = read_colours(r);
    b.picture_1 = r.byte_field("picture");
    b.picture_2 = r.byte_field("picture");
    b.font = read_font_block(r, "font");
    b.enter_sound = r.byte_field("pointer-enter sound");
    b.click_sound = r.byte_field("click sound");
    b.caption = r.counted_text("caption");
    b.text = r.counted_text("super button text");
    // Below version 2, colour_v2 and picture_v2 keep their struct defaults.
    if (b.version >= 2) {
      b.colour_v2 = r.u32("super button colour");
      b.picture_v2 = r.byte_field("picture");
    }
  }, keep);
}

// The version word is written first, ahead of the body the parser's lambda reads. With version 1
// the last two fields are left out, so a version 1 block that reads back compares equal only if
// those fields still hold their defaults.
std::vector<std::uint8_t> write_super_btn_block(const SuperBtnBlock& b) {
  ByteWriter w;
  w.u32(b.version);
  for (auto v : b.settings) w.i32(v);
  for (auto v : b.colours) w.u32(v);
  w.i32(b.setting_10);
  w.u32(b.builtin_sound);
  w.i32(b.setting_12);
  write_colours(w, b.normal);
  write_colours(w, b.hover);
  write_colours(w, b.pressed);
  w.byte_block(b.picture_1, "picture");
  w.byte_block(b.picture_2, "picture");
  write_font_block(w, b.font, "font");
  w.byte_block(b.enter_sound, "pointer-enter sound");
  w.byte_block(b.click_sound, "click sound");
  w.counted_text(b.caption, "caption");
  w.counted_text(b.text, "super button text");
  // This test must match the parser's test, or every later byte would shift.
  if (b.version >= 2) {
    w.u32(b.colour_v2);
    w.byte_block(b.picture_v2, "picture");
  }
  return w.take();
}

}  // namespace rt::format
