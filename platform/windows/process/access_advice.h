// SPDX-License-Identifier: GPL-3.0-or-later
// Why Windows refuses the trainer access to the game's memory, and what the
// player can do about it: the facts behind platform/access_advice.h.
//
// Windows lets a program open another of the same user running with the
// same rights. The fix offered is always to start both the same way, the
// game normally first of all; the trainer never asks for administrator
// rights itself and never advises them unless the game already has them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/access_advice.h"

namespace platform {

struct WindowsAccessFacts {
  bool trainer_elevated = false;            // the trainer runs as administrator
  std::optional<bool> game_elevated;        // none: the game's rights cannot be asked
  std::optional<bool> same_user;            // none: the game's user cannot be asked
};

enum class WindowsRefusal {
  game_as_administrator,  // the game runs as administrator, the trainer does not
  other_user,             // the game runs in another user's account
  unknown,                // its rights and user are out of reach: higher rights, most likely
};

WindowsAccessFacts windows_access_facts(std::uint32_t process_id);
WindowsRefusal windows_refusal(const WindowsAccessFacts& facts);
// The explanation and the fix, in the program's language (UTF-8).
std::string windows_access_advice(const WindowsAccessFacts& facts);

}  // namespace platform
