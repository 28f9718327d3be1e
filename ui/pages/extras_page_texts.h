// SPDX-License-Identifier: GPL-3.0-or-later
// What the extras page's money status label and its two switches say.
#pragma once

#include <string_view>

namespace ui::pages {

inline constexpr std::string_view kMoneyNotRead = "提示：金钱尚未读取。";
inline constexpr std::string_view kMoneyRead = "提示：金钱成功读取。";
inline constexpr std::string_view kMoneyReadFailed = "提示：金钱读取失败。";
inline constexpr std::string_view kMoneyWritten = "提示：金钱成功写入。";
inline constexpr std::string_view kMoneyWriteFailed = "提示：金钱写入失败。";
// A write with a box that holds no value the player saw or typed.
inline constexpr std::string_view kMoneyNothingToWrite = "提示：请先读取金钱。";

// The world-map switch's check box, and the maze switch's state label.
inline constexpr std::string_view kWorldMapSwitchOn = "大地图不遇敌已开启";
inline constexpr std::string_view kWorldMapSwitchOff = "大地图不遇敌已关闭";
inline constexpr std::string_view kMazeSwitchOn = "状态：已开启";
inline constexpr std::string_view kMazeSwitchOff = "状态：已关闭";

}  // namespace ui::pages
