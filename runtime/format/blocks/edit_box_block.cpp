// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/format/blocks/edit_box_block.h"

namespace rt::format {

// Passes highest version 2. The lambda reads sixteen fixed fields, then the font block and the
// content, and reads the two data texts only from version 2.
BlockResult<EditBoxBlock> parse_edit_box_block(std::span<const std::uint8_t> bytes, Keep keep) {
  return parse_versioned_block<EditBoxBlock>(bytes, EditBoxBlock::kHighestVersion, [](ByteReader& r, EditBoxBlock& b) {
    b.border = r.i32("border style");
    b.text_colour = r.u32("text colour");
    b.background_colour = r.u32("background colour");
    // Nonzero means true, both here and for multi_line below. The writer stores true as 1.
    b.hide_selection = r.u32("hide selection") != 0;
    b.max_length = r.i32("maximum length");
    b.multi_line = r.u32("multi-line") != 0;
    b.scroll_bars = r.i32("scroll bars");
    b.alignment = r.i32("alignment");
    // Cast without a range check, so values beyond kDateTime are kept as they are.
    b.input_rule = static_cast<InputRule>(r.i32("input rule"));
    // This is the only 16-bit field. Counting the version, it sits at byte 40, so case_conversion
    // starts at byte 42 and every later field is offset by 2 from a 4-byte boundary.
    b.password_char = r.u16("password character");
    b.case_conversion = r.i32("case conversion");
    b.spin_button = r.i32("spin button");
    b.spin_lower = r.i32("spin lower bound");
    b.spin_upper = r.i32("spin upper bound");
    b.selection_start = r.i32("selection start");
    b.selection_length = r.i32("selection length");
    b.font = read_font_block(r, "font");
    b.content = r.counted_text("content");
    if (b.version >= 2) {
      b.data_source = r.counted_text("data source");
      b.data_column = r.counted_text("data column");
    }
  }, keep);
}

// Mirrors the parser's order exactly, including the 16-bit password character. Reordering one side
// alone breaks round trips.
std::vector<std::uint8_t> write_edit_box_block(const EditBoxBlock& b) {
  ByteWriter w;
  w.u32(b.version);
  w.i32(b.border);
  w.u32(b.text_colour);
  w.u32(b.background_colour);
  w.u32(b.hide_selection);
  w.i32(b.max_length);
  w.u32(b.multi_line);
  w.i32(b.scroll_bars);
  w.i32(b.alignment);
  w.i32(static_cast<std::int32_t>(b.input_rule));
  w.u16(b.password_char);
  w.i32(b.case_conversion);
  w.i32(b.spin_button);
  w.i32(b.spin_lower);
  w.i32(b.spin_upper);
  w.i32(b.selection_start);
  w.i32(b.selection_length);
  write_font_block(w, b.font, "font");
  w.counted_text(b.content, "content");
  if (b.version >= 2) {
    w.counted_text(b.data_source, "data source");
    w.counted_text(b.data_column, "data column");
  }
  return w.take();
}

}  // namespace rt::format
