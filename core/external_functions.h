// SPDX-License-Identifier: GPL-3.0-or-later
// The program's external function table: the operating-system functions the
// trainer calls, in their fixed order. The index is how the program names a
// function when it calls it; a blank library means the default libraries are
// searched.
#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

#include "runtime/api.h"
#include "runtime/program.h"

namespace trainer {

enum class ExternalFunction : int {
  MessageBoxA = 0,
  MessageBoxTimeoutA = 1,
  ShellExecuteA = 2,
  StrToIntExA = 3,
  GetCurrentProcess = 4,
  OpenProcess = 5,
  ReadProcessMemory = 6,
  CloseHandle = 7,
  WriteProcessMemory = 8,
  CreateToolhelp32Snapshot = 9,
  Process32First = 10,
  Process32Next = 11,
};

using ExternalFunctionEntry = rt::ExternalFunctionName;  // "" as library: the default libraries

inline constexpr std::array<ExternalFunctionEntry, 12> kExternalFunctions = {{
    {"", "MessageBoxA"},
    {"", "MessageBoxTimeoutA"},
    {"", "ShellExecuteA"},
    {"shlwapi.dll", "StrToIntExA"},
    {"", "GetCurrentProcess"},
    {"", "OpenProcess"},
    {"", "ReadProcessMemory"},
    {"", "CloseHandle"},
    {"", "WriteProcessMemory"},
    {"", "CreateToolhelp32Snapshot"},
    {"", "Process32First"},
    {"", "Process32Next"},
}};

inline rt::Word call_external(ExternalFunction function, std::initializer_list<rt::Word> arguments) {
  return rt::call_external_function(static_cast<int>(function), arguments);
}

}  // namespace trainer
