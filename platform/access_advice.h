// SPDX-License-Identifier: GPL-3.0-or-later
// What the player can do when the system refuses the trainer access to the
// game's memory. The reasons and their fixes are the operating system's
// business, so each platform makes the text and the trainer only shows it.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct AccessAdvice {
  // Which of the platform's reasons applies: the trainer explains each
  // reason once, however many games it meets.
  int reason = 0;
  // The explanation and the fix, in the program's language (UTF-8).
  std::string text;
};

// The advice for the game process `process_id`, whose memory the system
// refused to let the trainer read or write.
AccessAdvice memory_access_advice(std::uint32_t process_id);

}  // namespace platform
