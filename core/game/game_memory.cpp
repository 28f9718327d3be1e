// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/game_memory.h"

#include <array>
#include <string>
#include <vector>

#include "core/external_functions.h"
#include "core/game/memory_list.h"
#include "platform/win_types.h"
#include "runtime/api.h"

namespace trainer {
namespace {

namespace win = platform::win;

// A process id that makes open_game take the trainer's own process handle instead of opening
// another process.
constexpr GameProcessId kTrainerItself = 0xFFFFFFFF;

// Reads the system's last error, so it must run straight after the failing call: access denied
// becomes access_refused, an aborted process or invalid handle becomes game_not_found, and every
// other error becomes missing_data.
AccessProblem problem_after_failure() {
  switch (rt::external::last_error()) {
    case win::error::kAccessDenied:
      return AccessProblem::access_refused;
    case win::error::kProcessAborted:
    case win::error::kInvalidHandle:
      return AccessProblem::game_not_found;
    default:
      return AccessProblem::missing_data;
  }
}

rt::Word open_game(GameProcessId game) {
  if (game == kTrainerItself) return call_external(ExternalFunction::GetCurrentProcess, {});
  return call_external(ExternalFunction::OpenProcess, {win::kProcessAllAccess, 0, game});
}

// A value as the game stores it: 4 bytes, little-endian.
std::array<unsigned char, 4> game_bytes(GameValue value) {
  // For example, -2 becomes raw 0xFFFFFFFE and the bytes FE FF FF FF.
  const auto raw = static_cast<std::uint32_t>(value);
  return {static_cast<unsigned char>(raw), static_cast<unsigned char>(raw >> 8), static_cast<unsigned char>(raw >> 16),
          static_cast<unsigned char>(raw >> 24)};
}

}  // namespace

std::int32_t hex_text_to_int(std::string_view text) {
  // The text is cut at its first NUL and prefixed so that the hex flag reads it as hex: "1F"
  // becomes "0x1F", which gives 31.
  const std::string prefixed = "0x" + std::string(text.substr(0, text.find('\0')));
  std::int32_t result = 0;
  const rt::Word converted = call_external(
      ExternalFunction::StrToIntExA,
      {reinterpret_cast<rt::Word>(prefixed.c_str()), win::kStifSupportHex, reinterpret_cast<rt::Word>(&result)});
  // A text that does not convert gives 0, the same result as a text of "0".
  return converted == 1 ? result : 0;
}

ReadResult read_game_value(GameProcessId game, GameAddress address) {
  const rt::Word process = open_game(game);
  // A process that cannot be opened is reported as game_not_found, whatever the system's reason.
  if (process == 0) return {std::nullopt, AccessProblem::game_not_found};
  unsigned char bytes[4] = {};
  const rt::Word read = call_external(ExternalFunction::ReadProcessMemory,
                                      {process, address, reinterpret_cast<rt::Word>(bytes), sizeof bytes, 0});
  // The error is taken before CloseHandle, which could replace the last error.
  const AccessProblem problem = read == 0 ? problem_after_failure() : AccessProblem::none;
  call_external(ExternalFunction::CloseHandle, {process});  // whether or not the read worked
  if (read == 0) return {std::nullopt, problem};
  // The top byte is widened before its shift, so a byte of 0x80 or more does not shift into the
  // sign bit of an int.
  const std::uint32_t value = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  return {static_cast<GameValue>(value), AccessProblem::none};
}

WriteResult write_game_value(GameProcessId game, GameAddress address, GameValue value) {
  const rt::Word process = open_game(game);
  if (process == 0) return {false, AccessProblem::game_not_found};
  const std::array<unsigned char, 4> bytes = game_bytes(value);
  const rt::Word written = call_external(ExternalFunction::WriteProcessMemory,
                                         {process, address, reinterpret_cast<rt::Word>(bytes.data()), bytes.size(), 0});
  const AccessProblem problem = written == 0 ? problem_after_failure() : AccessProblem::none;
  call_external(ExternalFunction::CloseHandle, {process});
  // Success means only that the system reported the write; the count of bytes written is not asked
  // for.
  return {written != 0, problem};
}

WritesResult write_game_values(GameProcessId game, std::span<const GameWrite> writes) {
  // An empty list returns the default result without opening the game.
  if (writes.empty()) return {};
  const rt::Word process = open_game(game);
  if (process == 0) return {0, AccessProblem::game_not_found};
  // The byte buffers are sized once, before the list takes pointers into them, and live until the
  // list is written, so those pointers stay valid.
  std::vector<std::array<unsigned char, 4>> bytes(writes.size());
  std::vector<platform::MemoryWrite> list(writes.size());
  for (std::size_t i = 0; i < writes.size(); ++i) {
    bytes[i] = game_bytes(writes[i].value);
    list[i] = {writes[i].address, bytes[i].data(), bytes[i].size()};
  }
  const std::size_t written = write_memory_list(process, list);
  // A count below the list's size takes its reason from the last error, before the handle is
  // closed.
  const AccessProblem problem = written < list.size() ? problem_after_failure() : AccessProblem::none;
  call_external(ExternalFunction::CloseHandle, {process});
  return {written, problem};
}

}  // namespace trainer
