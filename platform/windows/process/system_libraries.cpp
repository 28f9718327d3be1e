// SPDX-License-Identifier: GPL-3.0-or-later
// The libraries this platform supplies to the external function table: each
// system library is loaded once with LoadLibraryA and stays loaded for the
// run; of the routines the table may ask of it, those GetProcAddress finds
// are offered, so that one a library lacks is missing from the table's
// search just as it is missing from the library. A library that does not
// load is not offered at all. The graphics, security and network libraries
// are listed, without routines, so that the table's search of the default
// libraries passes them as on Windows; "User32.dll" is the window system's
// and is registered by the host.
#include <windows.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/external_library.h"
#include "platform/windows/process/libraries.h"

namespace platform {
namespace {

constexpr ExternalLibrary kGdi32{"Gdi32.dll", {}};
constexpr ExternalLibrary kAdvapi32{"Advapi32.dll", {}};
constexpr ExternalLibrary kMpr{"Mpr.dll", {}};

thread_local std::uint32_t thread_last_error = 0;

struct LoadedLibrary {
  std::string name;
  std::vector<ExternalRoutine> routines;
  ExternalLibrary library;
};

// Loads the library and binds what it exports; false when it does not load.
bool load(const windows_os::SystemLibrary& system, LoadedLibrary& loaded) {
  const std::string name(system.name);
  HMODULE module = LoadLibraryA(name.c_str());
  if (module == nullptr) return false;
  loaded.name = name;
  for (const windows_os::BoundRoutine& bound : system.routines) {
    const FARPROC address = GetProcAddress(module, std::string(bound.routine.name).c_str());
    if (address == nullptr) continue;
    *bound.real = reinterpret_cast<void*>(address);
    loaded.routines.push_back(bound.routine);
  }
  loaded.library = {loaded.name, loaded.routines};
  return true;
}

}  // namespace

std::span<const ExternalLibrary* const> system_libraries() {
  static const std::vector<const ExternalLibrary*> libraries = [] {
    // Never freed: the table's routines may be called until the process ends.
    static std::array<LoadedLibrary, 3> loaded;
    std::vector<const ExternalLibrary*> list;
    const windows_os::SystemLibrary* system[] = {&windows_os::kernel32_library(), &windows_os::shell32_library(),
                                                 &windows_os::shlwapi_library()};
    for (std::size_t i = 0; i < loaded.size(); ++i) {
      if (load(*system[i], loaded[i])) list.push_back(&loaded[i].library);
    }
    // In the order the other platforms give them.
    list.insert(list.begin() + (list.empty() ? 0 : 1), {&kGdi32, &kAdvapi32, &kMpr});
    return list;
  }();
  return libraries;
}

std::uint32_t last_error() { return thread_last_error; }
void set_last_error(std::uint32_t error) { thread_last_error = error; }

namespace windows_os {

Word failed(unsigned long error, Word result) {
  set_last_error(static_cast<std::uint32_t>(error));
  return result;
}

}  // namespace windows_os

}  // namespace platform
