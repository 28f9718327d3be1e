// SPDX-License-Identifier: GPL-3.0-or-later
// The libraries this platform supplies. The graphics, security and network
// libraries are present so that looking a function up in them behaves as it
// would on Windows (they load, and lack what the program asks of them), but
// the program needs none of their routines. "User32.dll" needs the window
// system and is registered by the host.
#include <array>
#include <cstdint>

#include "platform/external_library.h"
#include "platform/linux/process/libraries.h"

namespace platform {
namespace {

constexpr ExternalLibrary kGdi32{"Gdi32.dll", {}};
constexpr ExternalLibrary kAdvapi32{"Advapi32.dll", {}};
constexpr ExternalLibrary kMpr{"Mpr.dll", {}};

thread_local std::uint32_t thread_last_error = 0;

}  // namespace

std::span<const ExternalLibrary* const> system_libraries() {
  static const std::array<const ExternalLibrary*, 6> libraries = {
      &linux_os::kernel32_library(), &kGdi32, &kAdvapi32, &kMpr, &linux_os::shell32_library(),
      &linux_os::shlwapi_library(),
  };
  return libraries;
}

std::uint32_t last_error() { return thread_last_error; }
void set_last_error(std::uint32_t error) { thread_last_error = error; }

}  // namespace platform
