// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/format/blocks/page_control_block.h"

#include <algorithm>

namespace rt::format {
namespace {

// Each page has 23 settings of 4 bytes, 92 bytes in all.
constexpr std::size_t kPageSettingsSize = 23 * 4;

void read_page_list(ByteReader& list, PageControlBlock& b) {
  // An empty block leaves page_list_version at its default. The writer always writes the version
  // and count, so this block reads back as 8 bytes.
  if (list.at_end()) return;  // an empty list block: no pages
  b.page_list_version = list.u32("page list version");
  const std::uint32_t count = list.u32("page count");
  // Each page takes at least 4 + 92 bytes: the caption's count plus the settings.
  list.expect_items(count, 4 + kPageSettingsSize, "pages");
  b.pages.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    PageEntry page;
    page.caption = list.counted_text("page caption");
    for (auto& v : page.settings) v = list.i32("page setting");
    b.pages.push_back(std::move(page));
  }
}

}  // namespace

LogFont default_tab_font() {
  LogFont f;
  f.height = -12;
  f.weight = 400;
  f.charset = kCharsetGb2312;
  f.face_name = "宋体";
  return f;
}

BlockResult<PageControlBlock> parse_page_control_block(std::span<const std::uint8_t> bytes, Keep keep) {
  // std::nullopt means no highest version is given, so later versions are read for these fields.
  return parse_versioned_block<PageControlBlock>(bytes, std::nullopt, [](ByteReader& r, PageControlBlock& b) {
    b.setting_1 = r.i32("page control setting");
    b.setting_2 = r.i32("page control setting");
    b.shown_page = r.i32("shown page");
    b.setting_4 = r.i32("page control setting");
    b.tab_font = read_log_font(r, "tab font");
    // The list is a u32 length followed by that many bytes. Any bytes left in the sub-reader after
    // the pages are not checked here.
    const std::uint32_t list_size = r.u32("page list");
    ByteReader list = r.sub(list_size, "page list");
    read_page_list(list, b);
    // Copies a fixed 136 bytes, the size of tab_settings.
    const auto settings = r.take(b.tab_settings.size(), "tab settings");
    std::copy(settings.begin(), settings.end(), b.tab_settings.begin());
  }, keep);
}

// Builds the page list in its own writer first, so byte_block can write its length ahead of its
// bytes.
std::vector<std::uint8_t> write_page_control_block(const PageControlBlock& b) {
  ByteWriter list;
  list.u32(b.page_list_version);
  list.length(b.pages.size(), "page list");
  for (const PageEntry& page : b.pages) {
    list.counted_text(page.caption, "page caption");
    for (auto v : page.settings) list.i32(v);
  }
  ByteWriter w;
  w.u32(b.version);
  w.i32(b.setting_1);
  w.i32(b.setting_2);
  w.i32(b.shown_page);
  w.i32(b.setting_4);
  write_log_font(w, b.tab_font, "tab font");
  w.byte_block(list.take(), "page list");
  w.bytes(b.tab_settings);
  return w.take();
}

}  // namespace rt::format
