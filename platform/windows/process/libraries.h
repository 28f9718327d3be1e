// SPDX-License-Identifier: GPL-3.0-or-later
// The system libraries of Windows as the external function table sees them.
// Each library names the routines the table may ask of it, with how many
// argument words each takes and the routine of ours that calls the real one;
// system_libraries.cpp loads the library and keeps only those routines the
// real library exports.
#pragma once

#include <span>
#include <string_view>

#include "platform/external_library.h"

namespace platform::windows_os {

// One routine a library is asked for: `real` receives the address
// GetProcAddress gave for `name` before `routine.call` is ever called.
struct BoundRoutine {
  ExternalRoutine routine;
  void** real;
};

struct SystemLibrary {
  std::string_view name;  // as LoadLibraryA is given it, and as the table's search names it
  std::span<const BoundRoutine> routines;
};

const SystemLibrary& kernel32_library();
const SystemLibrary& shell32_library();
const SystemLibrary& shlwapi_library();

// The address GetProcAddress gave, as the routine's own type.
template <typename Function>
Function real(void* address) {
  return reinterpret_cast<Function>(address);
}

// A failed routine's error, kept as the table's last error (the system's own
// may be overwritten by any later system call before the program asks).
Word failed(unsigned long error, Word result = 0);

}  // namespace platform::windows_os
