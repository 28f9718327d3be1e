// SPDX-License-Identifier: GPL-3.0-or-later
// The CheckBox block: look settings, colours, ticked state, picture, font and
// caption. Version 2 (adds the data source and column); a higher version is
// refused.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/format/blocks/block_result.h"
#include "runtime/format/blocks/log_font.h"

namespace rt::format {

struct CheckBoxBlock {
  static constexpr std::uint32_t kHighestVersion = 2;

  std::uint32_t version = kHighestVersion;
  std::array<std::int32_t, 5> look = {0, 0, 0, 0, 1};
  std::uint32_t caption_colour = 0x000000;
  std::uint32_t background_colour = 0xFF000000;
  bool ticked = false;
  ByteField picture;
  std::optional<LogFont> font;
  std::string caption;
  std::string data_source;  // from version 2
  std::string data_column;  // from version 2
  friend bool operator==(const CheckBoxBlock&, const CheckBoxBlock&) = default;
};

BlockResult<CheckBoxBlock> parse_check_box_block(std::span<const std::uint8_t> bytes, Keep keep = Keep::copies);
std::vector<std::uint8_t> write_check_box_block(const CheckBoxBlock& block);

}  // namespace rt::format
