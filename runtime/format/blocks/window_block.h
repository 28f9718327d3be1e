// SPDX-License-Identifier: GPL-3.0-or-later
// The window unit's block: frame, background, system buttons, placement,
// keyboard behaviour, picture, icon, music, title. Version 6; a higher
// version is refused. Fields added in versions 2 to 6 are read and written only
// when the version includes them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "runtime/format/blocks/block_result.h"

namespace rt::format {

inline constexpr std::uint32_t kSystemDefaultColour = 0xFF000000;

enum class PictureMode : std::int32_t { kTopLeft = 0, kTiled = 1, kCentred = 2, kStretched = 3 };
enum class StartPosition : std::int32_t { kAsStored = 0, kCentred = 1, kMinimized = 2, kMaximized = 3 };

struct WindowBlock {
  static constexpr std::uint32_t kHighestVersion = 6;

  std::uint32_t version = kHighestVersion;
  std::int32_t border = 0;  // 0: no frame at all
  PictureMode picture_mode = PictureMode::kTopLeft;
  std::uint32_t background_colour = kSystemDefaultColour;
  bool maximize_box = false;
  bool minimize_box = false;
  bool control_box = true;
  StartPosition start_position = StartPosition::kCentred;
  bool movable = true;
  std::int32_t music_setting = 0;
  bool enter_moves_focus = false;
  bool esc_closes = false;
  std::int32_t setting_12 = 0;
  std::int32_t setting_13 = 0;
  bool show_in_taskbar = true;  // from version 2
  bool drag_anywhere = true;    // from version 3
  std::int32_t shape = 0;       // from version 3; 0 = rectangle
  bool always_on_top = false;   // from version 4
  std::int32_t setting_18 = 0;  // from version 5
  std::string class_name;       // from version 6; empty = the default class
  ByteField background_picture;  // BMP file, or empty
  ByteField icon;                // ICO file, or empty
  ByteField music;               // empty
  std::string title;
  std::string help_file;
  friend bool operator==(const WindowBlock&, const WindowBlock&) = default;
};

BlockResult<WindowBlock> parse_window_block(std::span<const std::uint8_t> bytes, Keep keep = Keep::copies);
std::vector<std::uint8_t> write_window_block(const WindowBlock& block);  // throws FormatError

}  // namespace rt::format
