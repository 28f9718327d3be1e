// SPDX-License-Identifier: GPL-3.0-or-later
// The ComboBox block: style, colours, selected index, content text and the
// item list. Version 3 (2 adds the data source and column, 3 one more
// setting); a higher version is refused.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "runtime/format/blocks/block_result.h"

namespace rt::format {

enum class ComboStyle : std::int32_t { kSimple = 0, kDropDown = 1, kDropDownList = 2 };

struct ComboBoxBlock {
  static constexpr std::uint32_t kHighestVersion = 3;

  std::uint32_t version = kHighestVersion;
  ComboStyle style = ComboStyle::kDropDownList;
  std::array<std::int32_t, 4> settings = {0, 0, 0, 0};
  std::int32_t setting_6 = 4;
  std::uint32_t text_colour = 0x000000;
  std::uint32_t background_colour = 0xFFFFFF;
  std::int32_t selected_index = -1;  // -1: nothing selected
  std::array<ByteField, 2> extra_blocks;  // stored, not used
  std::string content;
  // Stored as a 16-bit count (0xFFFF: a 32-bit count follows), then counted texts.
  std::vector<std::string> items;
  std::string data_source;   // from version 2
  std::string data_column;   // from version 2
  std::int32_t setting_v3 = 0;  // from version 3
  friend bool operator==(const ComboBoxBlock&, const ComboBoxBlock&) = default;
};

BlockResult<ComboBoxBlock> parse_combo_box_block(std::span<const std::uint8_t> bytes, Keep keep = Keep::copies);
std::vector<std::uint8_t> write_combo_box_block(const ComboBoxBlock& block);

}  // namespace rt::format
