// SPDX-License-Identifier: GPL-3.0-or-later
// The EditBox block: border, colours, input rules, spin button, selection,
// font and content. Version 2 (adds the data source and column); a higher
// version is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/format/blocks/block_result.h"
#include "runtime/format/blocks/log_font.h"

namespace rt::format {

// Input rules (which characters the box accepts and how its text is kept).
enum class InputRule : std::int32_t {
  kNormal = 0, kReadOnly = 1, kPassword = 2, kIntegerText = 3, kDecimalText = 4, kByte = 5,
  kShortInteger = 6, kInteger = 7, kLongInteger = 8, kSingle = 9, kDouble = 10, kDateTime = 11,
};

struct EditBoxBlock {
  static constexpr std::uint32_t kHighestVersion = 2;

  std::uint32_t version = kHighestVersion;
  std::int32_t border = 1;  // 0 none, 1 sunken, 2 modal frame, 3 static edge, 4 sunken + modal, 5 single line
  std::uint32_t text_colour = 0x000000;
  std::uint32_t background_colour = 0xFFFFFF;
  bool hide_selection = true;
  std::int32_t max_length = 0;  // characters; 0 = the platform's limit
  bool multi_line = false;
  std::int32_t scroll_bars = 0;  // 0 none, 1 horizontal, 2 vertical, 3 both
  std::int32_t alignment = 1;    // 0 left, 1 centred, 2 right
  InputRule input_rule = InputRule::kNormal;
  std::uint16_t password_char = '*';
  std::int32_t case_conversion = 0;  // 0 none, 1 lower, 2 upper
  std::int32_t spin_button = 0;
  std::int32_t spin_lower = 0;
  std::int32_t spin_upper = 100;
  std::int32_t selection_start = 0;
  std::int32_t selection_length = 0;
  std::optional<LogFont> font;
  std::string content;
  std::string data_source;  // from version 2
  std::string data_column;  // from version 2
  friend bool operator==(const EditBoxBlock&, const EditBoxBlock&) = default;
};

BlockResult<EditBoxBlock> parse_edit_box_block(std::span<const std::uint8_t> bytes, Keep keep = Keep::copies);
std::vector<std::uint8_t> write_edit_box_block(const EditBoxBlock& block);

}  // namespace rt::format
