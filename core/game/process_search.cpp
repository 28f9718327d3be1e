// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/process_search.h"

#include <cstring>
#include <string>

#include "core/external_functions.h"
#include "core/game/game_data.h"
#include "core/game/game_text.h"
#include "platform/win_types.h"

namespace trainer {
namespace {

// Only find_game_tick writes this value, and it overwrites it on every tick. It becomes 0 when no
// process of the name exists. game_process_id reads it.
GameProcessId attached_game = 0;

// At most this many bytes of an entry's name take part in the comparison.
constexpr std::size_t kComparedNameBytes = 256;

}  // namespace

GameProcessId find_process_by_name(std::string_view executable_name) {
  return find_process_by_name(executable_name, [](GameProcessId) { return true; });
}

GameProcessId find_process_by_name(std::string_view executable_name,
                                   const std::function<bool(GameProcessId)>& take) {
  using platform::win::ProcessEntry32;
  // A failed snapshot returns 0, the same result as finding no process of that name.
  const rt::Word snapshot = call_external(ExternalFunction::CreateToolhelp32Snapshot, {platform::win::kSnapProcess, 0});
  if (snapshot == platform::win::kInvalidHandleValue) return 0;

  // The wanted name is lower-cased once, and each entry's name is lower-cased before the
  // comparison. The match therefore ignores ASCII case only.
  const std::string wanted = to_lower_ascii(executable_name);
  ProcessEntry32 entry{};  // a fresh record for every search
  // The record size must be set before Process32First fills in the record.
  entry.size = sizeof(ProcessEntry32);
  const auto entry_address = reinterpret_cast<rt::Word>(&entry);
  GameProcessId found = 0;
  for (rt::Word more = call_external(ExternalFunction::Process32First, {snapshot, entry_address}); more != 0;
       more = call_external(ExternalFunction::Process32Next, {snapshot, entry_address})) {
    // strnlen limits the name to 256 bytes, even when exe_file has no terminator within them.
    const std::string name = to_lower_ascii(std::string_view(entry.exe_file, strnlen(entry.exe_file, kComparedNameBytes)));
    // take is asked only about processes whose name matches. When take refuses one, the walk moves
    // on to the next entry of that name.
    if (compare_texts(wanted.c_str(), name.c_str()) == 0 && take(entry.process_id)) {
      found = entry.process_id;
      break;
    }
  }
  // The snapshot is closed whether or not a process was found.
  call_external(ExternalFunction::CloseHandle, {snapshot});
  return found;
}

void find_game_tick() {
  GameProcessId first_named = 0;
  GameProcessId first_readable = 0;
  // Each process that take rejects can still become a fallback. A rejection can only happen when
  // check_game_data reports the data as not present.
  const GameProcessId editable = find_process_by_name(kGameExecutableName, [&](GameProcessId candidate) {
    const GameDataCheck check = check_game_data(candidate);
    if (check.present) return true;
    if (first_named == 0) first_named = candidate;
    // A missing_data result means the process's memory answered but the game data is not there
    // yet. Such a process is a better fallback than one whose memory was refused or not found.
    if (first_readable == 0 && check.problem == AccessProblem::missing_data) first_readable = candidate;
    return false;
  });
  if (editable != 0) {
    attached_game = editable;
  } else {
    // When no process of the name exists, both fallbacks are 0, so the game process id is cleared.
    attached_game = first_readable != 0 ? first_readable : first_named;
  }
}

GameProcessId game_process_id() { return attached_game; }

}  // namespace trainer
