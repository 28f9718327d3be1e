// SPDX-License-Identifier: GPL-3.0-or-later
// "Kernel32.dll": the process and memory routines, each calling the real one.
// What the table's callers rely on and Windows alone does not give:
// - Process32First/Next fill the table's 296-byte record, the 32-bit form;
//   a 64-bit build's PROCESSENTRY32 is 304 bytes (its heap id is a pointer
//   wide), so the real routine fills a record of its own, which is copied.
// - A process that exists but refuses to be opened (run as administrator or
//   by another user) still gives a handle: every transfer through it then
//   fails with the access refused, as on a system that checks access only
//   when memory moves, so that the trainer tells the player why rather than
//   that there is no game.
// - A failed transfer says why in the terms the table uses everywhere: the
//   process has ended, or the memory is not there (Windows says the latter as
//   a partial copy; Wine says it as access denied, which a handle that was
//   opened with every right cannot otherwise get).
#include <windows.h>
#include <tlhelp32.h>

#include <cstring>
#include <mutex>
#include <set>

#include "platform/external_library.h"
#include "platform/win_types.h"
#include "platform/windows/process/libraries.h"

namespace platform::windows_os {
namespace {

namespace error = win::error;

void* real_close_handle = nullptr;
void* real_create_snapshot = nullptr;
void* real_get_current_process = nullptr;
void* real_open_process = nullptr;
void* real_process32_first = nullptr;
void* real_process32_next = nullptr;
void* real_read_memory = nullptr;
void* real_write_memory = nullptr;

HANDLE handle_of(Word handle) { return reinterpret_cast<HANDLE>(handle); }

// Handles of processes that refused to be opened: values no handle of
// Windows takes (its handles are small multiples of four, or the pseudo
// handles just below 0), each standing for one process id until closed.
constexpr Word kRefusedHandleBase = Word{0x7EFD} << 48;
std::mutex refused_lock;
std::set<Word>& refused_handles() {
  static auto* handles = new std::set<Word>;
  return *handles;
}
Word next_refused = 0;

bool is_refused(Word handle) {
  std::lock_guard lock(refused_lock);
  return refused_handles().contains(handle);
}

Word open_refused() {
  std::lock_guard lock(refused_lock);
  const Word handle = kRefusedHandleBase + 4 * (++next_refused % (Word{1} << 40));
  refused_handles().insert(handle);
  return handle;
}

bool close_refused(Word handle) {
  std::lock_guard lock(refused_lock);
  return refused_handles().erase(handle) != 0;
}

bool has_ended(HANDLE process) {
  if (process == GetCurrentProcess()) return false;
  return WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
}

enum class Direction { read, write };

// ReadProcessMemory / WriteProcessMemory (handle, address, buffer, size,
// moved out): succeeds only when every byte moved.
Word transfer(std::span<const Word> a, Direction direction) {
  const Word handle = a[0];
  auto* moved_out = reinterpret_cast<SIZE_T*>(a[4]);
  if (moved_out != nullptr) *moved_out = 0;
  if (is_refused(handle)) return failed(error::kAccessDenied);
  const auto address = reinterpret_cast<void*>(a[1]);
  auto* buffer = reinterpret_cast<void*>(a[2]);
  const SIZE_T size = a[3];
  SIZE_T moved = 0;
  const BOOL done = direction == Direction::read
                        ? real<decltype(&ReadProcessMemory)>(real_read_memory)(handle_of(handle), address, buffer,
                                                                               size, &moved)
                        : real<decltype(&WriteProcessMemory)>(real_write_memory)(handle_of(handle), address,
                                                                                 buffer, size, &moved);
  if (moved_out != nullptr) *moved_out = moved;
  if (done) return 1;
  const DWORD why = GetLastError();
  if (why == ERROR_INVALID_HANDLE) return failed(error::kInvalidHandle);
  if (has_ended(handle_of(handle))) return failed(error::kProcessAborted);
  if (why == ERROR_ACCESS_DENIED) return failed(error::kPartialCopy);
  return failed(why);
}

Word read_process_memory(std::span<const Word> a) { return transfer(a, Direction::read); }
Word write_process_memory(std::span<const Word> a) { return transfer(a, Direction::write); }

// OpenProcess (access, inherit, process id).
Word open_process(std::span<const Word> a) {
  const auto access = static_cast<DWORD>(a[0]);
  const BOOL inherit = static_cast<BOOL>(a[1]);
  const auto id = static_cast<DWORD>(a[2]);
  HANDLE process = real<decltype(&OpenProcess)>(real_open_process)(access, inherit, id);
  if (process != nullptr) return reinterpret_cast<Word>(process);
  const DWORD why = GetLastError();
  if (why == ERROR_ACCESS_DENIED) return open_refused();
  return failed(why);
}

Word close_handle(std::span<const Word> a) {
  if (close_refused(a[0])) return 1;
  if (real<decltype(&CloseHandle)>(real_close_handle)(handle_of(a[0]))) return 1;
  return failed(GetLastError());
}

Word create_toolhelp32_snapshot(std::span<const Word> a) {
  HANDLE snapshot = real<decltype(&CreateToolhelp32Snapshot)>(real_create_snapshot)(static_cast<DWORD>(a[0]),
                                                                                     static_cast<DWORD>(a[1]));
  if (snapshot == INVALID_HANDLE_VALUE) return failed(GetLastError(), win::kInvalidHandleValue);
  return reinterpret_cast<Word>(snapshot);
}

// Process32First / Process32Next (snapshot, the table's entry record).
Word process32(std::span<const Word> a, void* routine) {
  auto* entry = reinterpret_cast<win::ProcessEntry32*>(a[1]);
  if (entry == nullptr) return failed(error::kNoAccess);
  if (entry->size != sizeof(win::ProcessEntry32)) return failed(error::kBadLength);
  PROCESSENTRY32 system_entry{};
  system_entry.dwSize = sizeof system_entry;
  if (!real<decltype(&Process32First)>(routine)(handle_of(a[0]), &system_entry)) return failed(GetLastError());
  entry->usage_count = system_entry.cntUsage;
  entry->process_id = system_entry.th32ProcessID;
  // An id kept for compatibility only; the 32-bit record holds its low half.
  entry->default_heap_id = static_cast<win::DWORD>(system_entry.th32DefaultHeapID);
  entry->module_id = system_entry.th32ModuleID;
  entry->thread_count = system_entry.cntThreads;
  entry->parent_process_id = system_entry.th32ParentProcessID;
  entry->base_priority = system_entry.pcPriClassBase;
  entry->flags = system_entry.dwFlags;
  static_assert(sizeof entry->exe_file == sizeof system_entry.szExeFile);
  std::memcpy(entry->exe_file, system_entry.szExeFile, sizeof entry->exe_file);
  entry->exe_file[sizeof entry->exe_file - 1] = '\0';
  return 1;
}

Word process32_first(std::span<const Word> a) { return process32(a, real_process32_first); }
Word process32_next(std::span<const Word> a) { return process32(a, real_process32_next); }

Word get_current_process(std::span<const Word>) {
  return reinterpret_cast<Word>(real<decltype(&GetCurrentProcess)>(real_get_current_process)());
}

Word get_last_error(std::span<const Word>) { return last_error(); }
// The table's last error is its own; GetLastError needs no system routine
// behind it, but is looked up like the others so that the library is what
// Windows has.
void* real_get_last_error = nullptr;

// No ordinals: Windows numbers a library's exports differently from one
// version to the next, so the table finds them by name only.
constexpr BoundRoutine kRoutines[] = {
    {{"CloseHandle", 0, 1, close_handle}, &real_close_handle},
    {{"CreateToolhelp32Snapshot", 0, 2, create_toolhelp32_snapshot}, &real_create_snapshot},
    {{"GetCurrentProcess", 0, 0, get_current_process}, &real_get_current_process},
    {{"GetLastError", 0, 0, get_last_error}, &real_get_last_error},
    {{"OpenProcess", 0, 3, open_process}, &real_open_process},
    {{"Process32First", 0, 2, process32_first}, &real_process32_first},
    {{"Process32Next", 0, 2, process32_next}, &real_process32_next},
    {{"ReadProcessMemory", 0, 5, read_process_memory}, &real_read_memory},
    {{"WriteProcessMemory", 0, 5, write_process_memory}, &real_write_memory},
};

constexpr SystemLibrary kLibrary{"Kernel32.dll", kRoutines};

}  // namespace

const SystemLibrary& kernel32_library() { return kLibrary; }

}  // namespace platform::windows_os
