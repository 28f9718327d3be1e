// SPDX-License-Identifier: GPL-3.0-or-later
// Our own declarations of the Windows types, constants and records that the
// external functions exchange with the program. Values, sizes and layouts are
// those of the 32-bit ANSI interfaces the program was written against.
#pragma once

#include <cstdint>

namespace platform::win {

using Word = std::uintptr_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using BOOL = std::int32_t;

// A handle that names no object; returned by CreateToolhelp32Snapshot on failure.
inline constexpr Word kInvalidHandleValue = ~Word{0};
// The pseudo handle of the calling process, as GetCurrentProcess gives it.
inline constexpr Word kCurrentProcess = ~Word{0};

// CreateToolhelp32Snapshot: include every process of the system.
inline constexpr DWORD kSnapProcess = 0x2;
// OpenProcess: standard rights, synchronise and every process-specific right.
inline constexpr DWORD kProcessAllAccess = 0x1F0FFF;
// StrToIntExA: accept "0x" followed by hexadecimal digits.
inline constexpr DWORD kStifSupportHex = 0x1;

// The process entry record of Process32First and Process32Next (ANSI form).
struct ProcessEntry32 {
  DWORD size;  // must be set to sizeof(ProcessEntry32) = 296 before the first call
  DWORD usage_count;
  DWORD process_id;
  DWORD default_heap_id;
  DWORD module_id;
  DWORD thread_count;
  DWORD parent_process_id;
  LONG base_priority;
  DWORD flags;
  char exe_file[260];  // executable file name, zero-terminated
};
static_assert(sizeof(ProcessEntry32) == 296);

// Last-error numbers.
namespace error {
inline constexpr DWORD kSuccess = 0;
inline constexpr DWORD kFileNotFound = 2;
inline constexpr DWORD kAccessDenied = 5;
inline constexpr DWORD kInvalidHandle = 6;
inline constexpr DWORD kNotEnoughMemory = 8;
inline constexpr DWORD kNoMoreFiles = 18;
inline constexpr DWORD kBadLength = 24;
inline constexpr DWORD kGenFailure = 31;
inline constexpr DWORD kInvalidParameter = 87;
inline constexpr DWORD kPartialCopy = 299;
inline constexpr DWORD kNoAccess = 998;  // invalid access to a memory location of the caller
inline constexpr DWORD kProcessAborted = 1067;  // the process has ended
}  // namespace error

// ShellExecuteA results: a value above 32 means success.
namespace shell_result {
inline constexpr Word kOutOfResources = 0;
inline constexpr Word kFileNotFound = 2;
inline constexpr Word kAccessDenied = 5;
inline constexpr Word kOutOfMemory = 8;
inline constexpr Word kNoAssociation = 31;
inline constexpr Word kSuccess = 42;
}  // namespace shell_result

}  // namespace platform::win
