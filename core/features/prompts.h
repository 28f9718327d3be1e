// SPDX-License-Identifier: GPL-3.0-or-later
// The system's message boxes, through which the trainer asks and tells the
// player things.
#pragma once

#include <cstdint>
#include <string_view>

namespace trainer {

// Message-box style bits and the button result the prompts compare against.
inline constexpr std::uint32_t kYesNoStyle = 4;
inline constexpr std::int32_t kAnswerYes = 5;  // the system's IDYES minus 1

// The trainer's name in the caption of its exit prompt and in its tray tip.
inline constexpr std::string_view kTrainerTitle = "Veldaran3多功能修改器";

// Shows a message box and returns the pressed button's identifier minus 1
// (OK 0, Cancel 1, Abort 2, Retry 3, Ignore 4, Yes 5, No 6). A time-out above 0
// closes the box by itself after that many milliseconds.
std::int32_t show_prompt(std::string_view text, std::uint32_t style, std::string_view caption = "信息",
                         std::uintptr_t owner = 0, std::uint32_t timeout_ms = 0);

}  // namespace trainer
