// SPDX-License-Identifier: GPL-3.0-or-later
// The small blocks: Timer, GroupBox, Button, PicBtn and TransLabel. These
// types give no highest version except the TransLabel (1); for the others a
// later version is read for the fields known here.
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

// Timer: the interval in milliseconds; 0 = stopped. An empty block is interval 0.
struct TimerBlock {
  std::uint32_t version = 1;
  std::int32_t interval_ms = 0;
  friend bool operator==(const TimerBlock&, const TimerBlock&) = default;
};

struct GroupBoxBlock {
  std::uint32_t version = 1;
  std::int32_t look = 1;  // 1 with a caption, 0 frame only
  std::uint32_t caption_colour = 0x000000;
  std::uint32_t background_colour = 0xFF000000;
  std::optional<LogFont> font;
  std::string caption;
  friend bool operator==(const GroupBoxBlock&, const GroupBoxBlock&) = default;
};

// The system push button's default caption font: "Tahoma", 16 pixels, bold.
inline LogFont default_button_font() {
  LogFont f;
  f.height = -16;
  f.weight = 700;
  f.face_name = "Tahoma";
  return f;
}

struct ButtonBlock {
  std::uint32_t version = 1;
  ByteField picture;
  std::array<std::int32_t, 3> settings = {1, 1, 0};
  std::optional<LogFont> font = default_button_font();
  std::string caption;
  friend bool operator==(const ButtonBlock&, const ButtonBlock&) = default;
};

struct PicBtnBlock {
  std::uint32_t version = 1;
  std::int32_t kind = 0;  // 0 push button, 1 toggle
  bool toggled = false;
  std::uint32_t transparent_colour = 0xFF000000;  // 0xFF000000: none
  // BMP files in the order normal, pointer over, pressed, disabled; empty = no image.
  std::array<ByteField, 4> images;
  friend bool operator==(const PicBtnBlock&, const PicBtnBlock&) = default;
};

struct TransLabelBlock {
  static constexpr std::uint32_t kHighestVersion = 1;

  std::uint32_t version = kHighestVersion;
  std::int32_t effect = 0;  // 0 none, 1 and 3 shadowed, 2 embossed
  std::uint32_t caption_colour = 0x000000;
  std::int32_t horizontal_alignment = 0;  // 0 left, 1 centred, 2 right
  std::int32_t vertical_alignment = 1;    // 0 top, 1 middle, 2 bottom
  bool word_wrap = false;
  std::optional<LogFont> font;  // none: the system's default GUI font
  std::string caption;
  friend bool operator==(const TransLabelBlock&, const TransLabelBlock&) = default;
};

BlockResult<TimerBlock> parse_timer_block(std::span<const std::uint8_t> bytes, Keep keep = Keep::copies);
std::vector<std::uint8_t> write_timer_block(const TimerBlock& block);
BlockResult<GroupBoxBlock> parse_group_box_block(std::span<const std::uint8_t> bytes, Keep keep = Keep::copies);
std::vector<std::uint8_t> write_group_box_block(const GroupBoxBlock& block);
BlockResult<ButtonBlock> parse_button_block(std::span<const std::uint8_t> bytes, Keep keep = Keep::copies);
std::vector<std::uint8_t> write_button_block(const ButtonBlock& block);
BlockResult<PicBtnBlock> parse_pic_btn_block(std::span<const std::uint8_t> bytes, Keep keep = Keep::copies);
std::vector<std::uint8_t> write_pic_btn_block(const PicBtnBlock& block);
BlockResult<TransLabelBlock> parse_trans_label_block(std::span<const std::uint8_t> bytes, Keep keep = Keep::copies);
std::vector<std::uint8_t> write_trans_label_block(const TransLabelBlock& block);

}  // namespace rt::format
