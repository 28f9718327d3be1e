// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/format/blocks/window_block.h"

#include "runtime/format/byte_writer.h"

namespace rt::format {

// parse_versioned_block handles the version word, and the lambda reads the body. Each field added
// after version 1 is read only when b.version includes it and otherwise keeps its struct default.
// For example, a version 1 block leaves show_in_taskbar and drag_anywhere true and class_name
// empty. The byte fields and texts come after every versioned field, so where they start depends
// on the version.
BlockResult<WindowBlock> parse_window_block(std::span<const std::uint8_t> bytes, Keep keep) {
  return parse_versioned_block<WindowBlock>(bytes, WindowBlock::kHighestVersion, [](ByteReader& r, WindowBlock& b) {
    b.border = r.i32("border");
    // Any stored int becomes a PictureMode as it is, and write_window_block casts it back, so a
    // value outside the four named modes is written back unchanged.
    b.picture_mode = static_cast<PictureMode>(r.i32("picture mode"));
    b.background_colour = r.u32("background colour");
    b.maximize_box = r.u32("maximize box") != 0;
    b.minimize_box = r.u32("minimize box") != 0;
    b.control_box = r.u32("control box") != 0;
    // Cast the same way as picture_mode, so an unnamed value also round-trips unchanged.
    b.start_position = static_cast<StartPosition>(r.i32("start position"));
    b.movable = r.u32("movable") != 0;
    b.music_setting = r.i32("music setting");
    b.enter_moves_focus = r.u32("enter moves focus") != 0;
    b.esc_closes = r.u32("esc closes") != 0;
    b.setting_12 = r.i32("window setting 12");
    b.setting_13 = r.i32("window setting 13");
    if (b.version >= 2) b.show_in_taskbar = r.u32("shown in taskbar") != 0;
    // Version 3 adds two words, drag_anywhere and then shape, both under one test.
    if (b.version >= 3) {
      b.drag_anywhere = r.u32("drag anywhere") != 0;
      b.shape = r.i32("shape");
    }
    if (b.version >= 4) b.always_on_top = r.u32("always on top") != 0;
    if (b.version >= 5) b.setting_18 = r.i32("window setting 18");
    if (b.version >= 6) b.class_name = r.counted_text("window class name");
    b.background_picture = r.byte_field("background picture");
    b.icon = r.byte_field("icon");
    b.music = r.byte_field("background music");
    b.title = r.counted_text("title");
    b.help_file = r.counted_text("help file");
  }, keep);
}

// Writes exactly what parse_window_block reads, in the same order and under the same version
// tests. If either side changes alone, every later field is misplaced.
std::vector<std::uint8_t> write_window_block(const WindowBlock& b) {
  ByteWriter w;
  w.u32(b.version);
  w.i32(b.border);
  w.i32(static_cast<std::int32_t>(b.picture_mode));
  w.u32(b.background_colour);
  // Bools are written as 32-bit 0 or 1 words, which the parser reads back as `!= 0`.
  w.u32(b.maximize_box);
  w.u32(b.minimize_box);
  w.u32(b.control_box);
  w.i32(static_cast<std::int32_t>(b.start_position));
  w.u32(b.movable);
  w.i32(b.music_setting);
  w.u32(b.enter_moves_focus);
  w.u32(b.esc_closes);
  w.i32(b.setting_12);
  w.i32(b.setting_13);
  if (b.version >= 2) w.u32(b.show_in_taskbar);
  if (b.version >= 3) {
    w.u32(b.drag_anywhere);
    w.i32(b.shape);
  }
  if (b.version >= 4) w.u32(b.always_on_top);
  if (b.version >= 5) w.i32(b.setting_18);
  // Texts are encoded as GBK and byte fields need a 32-bit length, so this call and the ones below
  // can throw FormatError.
  if (b.version >= 6) w.counted_text(b.class_name, "window class name");
  w.byte_block(b.background_picture, "background picture");
  w.byte_block(b.icon, "icon");
  w.byte_block(b.music, "background music");
  w.counted_text(b.title, "title");
  w.counted_text(b.help_file, "help file");
  return w.take();
}

}  // namespace rt::format
