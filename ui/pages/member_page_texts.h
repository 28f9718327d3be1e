// SPDX-License-Identifier: GPL-3.0-or-later
// What a member page's status label and write button say.
#pragma once

#include <string_view>

namespace ui::pages {

inline constexpr std::string_view kStatsNotRead = "提示：数据尚未读取。";
inline constexpr std::string_view kStatsRead = "提示：数据成功读取。";
inline constexpr std::string_view kStatsWritten = "提示：数据成功写入。";
inline constexpr std::string_view kStatsMaxed = "提示：数值已达到最大。";
inline constexpr std::string_view kStatsLocked = "提示：数据已经锁定。";
inline constexpr std::string_view kStatsUnlocked = "提示：数据已经解锁。";
inline constexpr std::string_view kExperienceWritten = "提示：经验值成功写入。";
// A read or write that did not reach the game says so instead of claiming success.
inline constexpr std::string_view kStatsReadFailed = "提示：数据读取失败。";
inline constexpr std::string_view kStatsWriteFailed = "提示：数据写入失败。";
inline constexpr std::string_view kExperienceWriteFailed = "提示：经验值写入失败。";
// A write or lock with no box holding a value the player saw or typed.
inline constexpr std::string_view kNothingToWrite = "提示：请先读取数据。";

// Captions of a page's write button.
inline constexpr std::string_view kWriteCaption = "写入数据";
inline constexpr std::string_view kLockCaption = "锁定数据";
inline constexpr std::string_view kLockedCaption = "数据已锁定";

}  // namespace ui::pages
