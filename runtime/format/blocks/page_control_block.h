// SPDX-License-Identifier: GPL-3.0-or-later
// The PageControl block: settings, the page shown at creation, the tab font
// (a bare LOGFONTA), the page list (a nested byte block with its own version:
// per page a caption and 92 bytes of settings) and 136 bytes of tab settings.
// Version 7; no highest version is known, so a later one is read as far as
// these fields go.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "runtime/format/blocks/block_result.h"
#include "runtime/format/blocks/log_font.h"

namespace rt::format {

struct PageEntry {
  std::string caption;
  // Per-page settings as stored: four -1, three 0, eight -1, 0, 1, 1, five 0.
  std::array<std::int32_t, 23> settings = {-1, -1, -1, -1, 0, 0, 0, -1, -1, -1, -1, -1, -1,
                                           -1, -1, 0,  1,  1,  0, 0, 0, 0, 0};
  friend bool operator==(const PageEntry&, const PageEntry&) = default;
};

// The default tab font: "宋体", 12 pixels, normal weight, GB2312 characters.
inline LogFont default_tab_font() {
  LogFont f;
  f.height = -12;
  f.weight = 400;
  f.charset = kCharsetGb2312;
  f.face_name = "宋体";
  return f;
}

struct PageControlBlock {
  std::uint32_t version = 7;
  std::int32_t setting_1 = 1;  // 1 for the page selector, 0 for the member selector
  std::int32_t setting_2 = 1;
  std::int32_t shown_page = 0;  // index of the page shown at creation
  std::int32_t setting_4 = 0;
  LogFont tab_font = default_tab_font();
  std::uint32_t page_list_version = 3;
  std::vector<PageEntry> pages;
  std::array<std::uint8_t, 136> tab_settings{};  // tab sizes and colours
  friend bool operator==(const PageControlBlock&, const PageControlBlock&) = default;
};

BlockResult<PageControlBlock> parse_page_control_block(std::span<const std::uint8_t> bytes, Keep keep = Keep::copies);
std::vector<std::uint8_t> write_page_control_block(const PageControlBlock& block);

}  // namespace rt::format
