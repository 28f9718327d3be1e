// SPDX-License-Identifier: GPL-3.0-or-later
// "shlwapi.dll": StrToIntExA, the text-to-number routine of the shell's
// light-weight utility library, called as it is.
#include <windows.h>
#include <shlwapi.h>

#include "platform/external_library.h"
#include "platform/windows/process/libraries.h"

namespace platform::windows_os {
namespace {

void* real_str_to_int_ex = nullptr;

// StrToIntExA (text, flags, 32-bit result out).
Word str_to_int_ex(std::span<const Word> a) {
  if (a[0] == 0 || a[2] == 0) return failed(ERROR_INVALID_PARAMETER);
  const BOOL converted = real<decltype(&StrToIntExA)>(real_str_to_int_ex)(
      reinterpret_cast<const char*>(a[0]), static_cast<STIF_FLAGS>(a[1]), reinterpret_cast<int*>(a[2]));
  return converted ? 1 : 0;
}

constexpr BoundRoutine kRoutines[] = {
    {{"StrToIntExA", 0, 3, str_to_int_ex}, &real_str_to_int_ex},
};

constexpr SystemLibrary kLibrary{"shlwapi.dll", kRoutines};

}  // namespace

const SystemLibrary& shlwapi_library() { return kLibrary; }

}  // namespace platform::windows_os
