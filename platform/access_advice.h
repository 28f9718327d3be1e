// What the player can do when the system refuses the trainer access to the
// game's memory. The reasons and their fixes are the operating system's
// business, so the text is made here and the trainer only shows it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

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

// The facts of this system for the game process `process_id`.
AccessFacts access_facts(std::uint32_t process_id);

// The explanation and the fix, in the program's language (UTF-8), with the
// commands to type shown with the trainer's path quoted for a shell.
std::string memory_access_advice(const AccessFacts& facts);

}  // namespace platform
