// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/format/blocks/simple_blocks.h"

namespace rt::format {

// No highest version is given. The body is one 32-bit interval after the version.
BlockResult<TimerBlock> parse_timer_block(std::span<const std::uint8_t> bytes, Keep keep) {
  return parse_versioned_block<TimerBlock>(bytes, std::nullopt, [](ByteReader& r, TimerBlock& b) {
    b.interval_ms = r.i32("timer interval");
  }, keep);
}

// Writes the version, then the interval.
std::vector<std::uint8_t> write_timer_block(const TimerBlock& b) {
  ByteWriter w;
  w.u32(b.version);
  w.i32(b.interval_ms);
  return w.take();
}

// No highest version is given. The lambda reads look, two colours, an optional font block and the
// caption, in that order.
BlockResult<GroupBoxBlock> parse_group_box_block(std::span<const std::uint8_t> bytes, Keep keep) {
  return parse_versioned_block<GroupBoxBlock>(bytes, std::nullopt, [](ByteReader& r, GroupBoxBlock& b) {
    b.look = r.i32("look setting");
    b.caption_colour = r.u32("caption colour");
    b.background_colour = r.u32("background colour");
    b.font = read_font_block(r, "font");
    b.caption = r.counted_text("caption");
  }, keep);
}

// Same order as the parser: look, colours, font block, caption.
std::vector<std::uint8_t> write_group_box_block(const GroupBoxBlock& b) {
  ByteWriter w;
  w.u32(b.version);
  w.i32(b.look);
  w.u32(b.caption_colour);
  w.u32(b.background_colour);
  write_font_block(w, b.font, "font");
  w.counted_text(b.caption, "caption");
  return w.take();
}

LogFont default_button_font() {
  LogFont f;
  f.height = -16;
  f.weight = 700;
  f.face_name = "Tahoma";
  return f;
}

// Unlike the other blocks, the picture comes first, ahead of the three settings, the font block
// and the caption.
BlockResult<ButtonBlock> parse_button_block(std::span<const std::uint8_t> bytes, Keep keep) {
  return parse_versioned_block<ButtonBlock>(bytes, std::nullopt, [](ByteReader& r, ButtonBlock& b) {
    b.picture = r.byte_field("picture");
    for (auto& v : b.settings) v = r.i32("button setting");
    b.font = read_font_block(r, "font");
    b.caption = r.counted_text("caption");
  }, keep);
}

// Mirrors the parser, picture first.
std::vector<std::uint8_t> write_button_block(const ButtonBlock& b) {
  ByteWriter w;
  w.u32(b.version);
  w.byte_block(b.picture, "picture");
  for (auto v : b.settings) w.i32(v);
  write_font_block(w, b.font, "font");
  w.counted_text(b.caption, "caption");
  return w.take();
}

// The kind and toggled flag come first, then the transparent colour, then four byte fields read in
// the array's order.
BlockResult<PicBtnBlock> parse_pic_btn_block(std::span<const std::uint8_t> bytes, Keep keep) {
  return parse_versioned_block<PicBtnBlock>(bytes, std::nullopt, [](ByteReader& r, PicBtnBlock& b) {
    b.kind = r.i32("picture button kind");
    // Nonzero means toggled. The writer stores true as 1.
    b.toggled = r.u32("toggled") != 0;
    b.transparent_colour = r.u32("transparent colour");
    for (auto& image : b.images) image = r.byte_field("image");
  }, keep);
}

// Writes the images in array order. An empty ByteField is still written as its own block.
std::vector<std::uint8_t> write_pic_btn_block(const PicBtnBlock& b) {
  ByteWriter w;
  w.u32(b.version);
  w.i32(b.kind);
  w.u32(b.toggled);
  w.u32(b.transparent_colour);
  for (const auto& image : b.images) w.byte_block(image, "image");
  return w.take();
}

// kHighestVersion is 1 here, so a version 2 block is refused, unlike the other small blocks.
BlockResult<TransLabelBlock> parse_trans_label_block(std::span<const std::uint8_t> bytes, Keep keep) {
  return parse_versioned_block<TransLabelBlock>(bytes, TransLabelBlock::kHighestVersion,
                                                [](ByteReader& r, TransLabelBlock& b) {
    b.effect = r.i32("text effect");
    b.caption_colour = r.u32("caption colour");
    b.horizontal_alignment = r.i32("horizontal alignment");
    b.vertical_alignment = r.i32("vertical alignment");
    // Nonzero turns word wrap on.
    b.word_wrap = r.u32("word wrap") != 0;
    b.font = read_font_block(r, "font");
    b.caption = r.counted_text("caption");
  }, keep);
}

// Mirrors the parser's order, with the font block between word wrap and the caption.
std::vector<std::uint8_t> write_trans_label_block(const TransLabelBlock& b) {
  ByteWriter w;
  w.u32(b.version);
  w.i32(b.effect);
  w.u32(b.caption_colour);
  w.i32(b.horizontal_alignment);
  w.i32(b.vertical_alignment);
  w.u32(b.word_wrap);
  write_font_block(w, b.font, "font");
  w.counted_text(b.caption, "caption");
  return w.take();
}

}  // namespace rt::format
