// SPDX-License-Identifier: GPL-3.0-or-later
// What a member page's status label says after each of the player's actions,
// written out here independently of the trainer's own texts.
#pragma once

#include <string_view>

namespace trainer_test {

inline constexpr std::string_view kRead = "提示：数据成功读取。";
inline constexpr std::string_view kWritten = "提示：数据成功写入。";
inline constexpr std::string_view kMaxed = "提示：数值已达到最大。";
inline constexpr std::string_view kExperienceWritten = "提示：经验值成功写入。";
inline constexpr std::string_view kNothingToWrite = "提示：请先读取数据。";
inline constexpr std::string_view kNoMoneyToWrite = "提示：请先读取金钱。";
inline constexpr std::string_view kReadFailed = "提示：数据读取失败。";
inline constexpr std::string_view kWriteFailed = "提示：数据写入失败。";
inline constexpr std::string_view kExperienceFailed = "提示：经验值写入失败。";
inline constexpr std::string_view kMoneyReadFailed = "提示：金钱读取失败。";
inline constexpr std::string_view kMoneyWriteFailed = "提示：金钱写入失败。";

}  // namespace trainer_test
