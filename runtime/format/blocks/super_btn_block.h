// SPDX-License-Identifier: GPL-3.0-or-later
// The SuperBtn block: settings, the built-in sound choice, caption and face
// colours for the normal, pointer-over and pressed states, two pictures, font,
// the pointer-enter and click sounds (WAV files), caption. Version 2 (adds a
// colour and a picture); a higher version is refused.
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

// Caption and face colour of one look of the button.
struct SuperBtnColours {
  std::uint32_t caption = 0x000080;  // RGB(128, 0, 0)
  std::uint32_t face = 0xE0F1F1;     // RGB(241, 241, 224)
  friend bool operator==(const SuperBtnColours&, const SuperBtnColours&) = default;
};

struct SuperBtnBlock {
  static constexpr std::uint32_t kHighestVersion = 2;

  std::uint32_t version = kHighestVersion;
  std::array<std::int32_t, 7> settings = {1, 0, 0, 0, 0, 1, 0};
  std::array<std::uint32_t, 2> colours = {0xFF000000, 0xFF000000};
  std::int32_t setting_10 = 0;
  bool builtin_sound = false;  // play the built-in click instead of the two clips
  std::int32_t setting_12 = 1;
  SuperBtnColours normal;
  SuperBtnColours hover{0x0000FF, 0xE0F1F1};  // RGB(255, 0, 0) caption
  SuperBtnColours pressed;
  ByteField picture_1;
  ByteField picture_2;
  std::optional<LogFont> font;
  ByteField enter_sound;  // WAV file played when the pointer enters
  ByteField click_sound;  // WAV file played on a click
  std::string caption;
  std::string text;
  std::uint32_t colour_v2 = 0xFF000000;  // from version 2
  ByteField picture_v2;  // from version 2
  friend bool operator==(const SuperBtnBlock&, const SuperBtnBlock&) = default;
};

BlockResult<SuperBtnBlock> parse_super_btn_block(std::span<const std::uint8_t> bytes, Keep keep = Keep::copies);
std::vector<std::uint8_t> write_super_btn_block(const SuperBtnBlock& block);

}  // namespace rt::format
