// SPDX-License-Identifier: GPL-3.0-or-later
// The Label block: sixteen 32-bit settings and colours, font, picture and
// caption. Version 2 (adds two texts); a higher version is refused.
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

struct LabelBlock {
  static constexpr std::uint32_t kHighestVersion = 2;

  std::uint32_t version = kHighestVersion;
  // The sixteen values, in stored order.
  std::array<std::int32_t, 3> settings_a = {0, 8, 1};
  std::array<std::uint32_t, 3> colours_a = {0x808080, 0xFFFFFF, 0x808080};
  std::uint32_t caption_colour = 0x0000FF;
  std::uint32_t background_colour = 0xEBFCF1;  // RGB(241, 252, 235)
  std::array<std::int32_t, 2> settings_b = {1, 0};
  std::array<std::uint32_t, 3> colours_b = {0x808080, 0xFFFFFF, 0x808080};
  std::array<std::int32_t, 3> settings_c = {1, 1, 0};
  std::optional<LogFont> font;
  ByteField picture;
  std::string caption;
  std::string text_1;  // from version 2
  std::string text_2;  // from version 2
  friend bool operator==(const LabelBlock&, const LabelBlock&) = default;
};

BlockResult<LabelBlock> parse_label_block(std::span<const std::uint8_t> bytes, Keep keep = Keep::copies);
std::vector<std::uint8_t> write_label_block(const LabelBlock& block);

}  // namespace rt::format
