// SPDX-License-Identifier: GPL-3.0-or-later
// Why Linux refuses the trainer access to the game's memory, and what the
// player can do about it: the facts behind platform/access_advice.h.
//
// Every fix offered opens no hole: starting the game through the trainer,
// lowering Yama's setting until the next reboot, running the trainer as the
// game's user, or a reboot. Never rights on the trainer's file: a window
// program loads plugins and settings chosen by whoever starts it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/access_advice.h"

namespace platform {

// What decides whether one process may read another's memory on Linux.
struct AccessFacts {
  std::optional<int> yama_scope;       // kernel.yama.ptrace_scope; none without Yama
  bool same_user = true;               // the game runs under the trainer's real user id
  std::uint32_t game_user = 0;         // the game's real user id
  bool trainer_may_trace = false;      // CAP_SYS_PTRACE in the trainer's effective set
  bool game_protected = false;         // the game made itself not dumpable
  std::string trainer_path;            // the trainer's own executable
};

// Why access is refused, as far as the facts tell; each kind has its own fix.
enum class RefusalKind {
  tracing_off,        // ptrace_scope 3: nobody may trace until the next reboot
  administrators_only,// ptrace_scope 2: only programs with the right may trace
  other_user,         // the game runs under another user
  game_protected,     // the game is not dumpable: out of reach of any setting
  security_policy,    // the trainer may trace, yet a policy (AppArmor, SELinux, a container) refuses
  not_an_ancestor,    // ptrace_scope 1: only the game's ancestors may trace it
  unknown,            // none of the above (no Yama, same user): a policy, most likely
};

// The facts of this system for the game process `process_id`.
AccessFacts access_facts(std::uint32_t process_id);

RefusalKind refusal_kind(const AccessFacts& facts);

// The explanation and the fix, in the program's language (UTF-8), with the
// commands to type shown with the trainer's path quoted for a shell.
std::string memory_access_advice(const AccessFacts& facts);

}  // namespace platform
