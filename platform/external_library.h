// SPDX-License-Identifier: GPL-3.0-or-later
// The shape of an external library as the program's external function table
// sees it: a named table of routines, each taking its arguments as machine
// words and giving one machine word back. On Windows these would be the
// exports of a DLL; elsewhere the platform supplies equivalent routines under
// the same library and function names.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

using Word = std::uintptr_t;

struct ExternalRoutine {
  std::string_view name;
  std::uint16_t ordinal = 0;  // 0: the routine has no ordinal
  // How many argument words the routine consumes; a call with any other
  // number of arguments is a stack error of the caller.
  int argument_count = 0;
  Word (*call)(std::span<const Word> arguments) = nullptr;
};

struct ExternalLibrary {
  std::string_view name;  // file name, e.g. "Kernel32.dll"
  std::span<const ExternalRoutine> routines;
};

// The system libraries this platform supplies, in no particular order.
std::span<const ExternalLibrary* const> system_libraries();

// The calling thread's last error, set by a routine when it fails, with the
// Windows error numbers of platform/win_types.h. A routine that succeeds
// leaves it as it was.
std::uint32_t last_error();
void set_last_error(std::uint32_t error);

}  // namespace platform
