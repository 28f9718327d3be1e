// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/format/blocks/combo_box_block.h"

namespace rt::format {
namespace {
// A 16-bit item count equal to this value means a 32-bit count follows it.
constexpr std::uint16_t kLongCount = 0xFFFF;
}

BlockResult<ComboBoxBlock> parse_combo_box_block(std::span<const std::uint8_t> bytes, Keep keep) {
  return parse_versioned_block<ComboBoxBlock>(bytes, ComboBoxBlock::kHighestVersion, [](ByteReader& r, ComboBoxBlock& b) {
    // The stored value is cast straight to ComboStyle, so values outside the three named ones are
    // kept as they are.
    b.style = static_cast<ComboStyle>(r.i32("style"));
    for (auto& v : b.settings) v = r.i32("combo box setting");
    b.setting_6 = r.i32("combo box setting");
    b.text_colour = r.u32("text colour");
    b.background_colour = r.u32("background colour");
    b.selected_index = r.i32("selected index");
    for (auto& block : b.extra_blocks) block = r.byte_field("combo box byte block");
    b.content = r.counted_text("content");
    // Example: 3 items are stored as the 16-bit value 3. 70000 items are stored as 0xFFFF, then a
    // 32-bit 70000.
    std::uint32_t count = r.u16("item count");
    if (count == kLongCount) count = r.u32("long item count");
    // The count goes through expect_items, with 4 as the size per item, before anything is
    // reserved.
    r.expect_items(count, 4, "items");
    b.items.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) b.items.push_back(r.counted_text("item"));
    if (b.version >= 2) {
      b.data_source = r.counted_text("data source");
      b.data_column = r.counted_text("data column");
    }
    // The version-3 setting comes after the version-2 texts, so a version-3 block always carries
    // both texts as well.
    if (b.version >= 3) b.setting_v3 = r.i32("combo box setting");
  }, keep);
}

// Mirrors the parser field by field. The version alone decides which optional tail fields are
// written.
std::vector<std::uint8_t> write_combo_box_block(const ComboBoxBlock& b) {
  ByteWriter w;
  w.u32(b.version);
  w.i32(static_cast<std::int32_t>(b.style));
  for (auto v : b.settings) w.i32(v);
  w.i32(b.setting_6);
  w.u32(b.text_colour);
  w.u32(b.background_colour);
  w.i32(b.selected_index);
  for (const auto& block : b.extra_blocks) w.byte_block(block, "combo box byte block");
  w.counted_text(b.content, "content");
  // Only counts below 0xFFFF fit the short form. Exactly 65535 items would look like the escape,
  // so they are written as 0xFFFF followed by a 32-bit 65535.
  if (b.items.size() < kLongCount) {
    w.u16(static_cast<std::uint16_t>(b.items.size()));
  } else {
    w.u16(kLongCount);
    w.length(b.items.size(), "item list");
  }
  for (const auto& item : b.items) w.counted_text(item, "item");
  if (b.version >= 2) {
    w.counted_text(b.data_source, "data source");
    w.counted_text(b.data_column, "data column");
  }
  if (b.version >= 3) w.i32(b.setting_v3);
  return w.take();
}

}  // namespace rt::format
