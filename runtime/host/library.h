// SPDX-License-Identifier: GPL-3.0-or-later
// A runtime library as a program lists it in its header: the unit types it
// supplies and the routine it is told about start (request 1) and shutdown
// (request 6) with.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/host/unit_type.h"

namespace rt {

// Requests a library's notification routine receives.
inline constexpr int kLibraryStarting = 1;
inline constexpr int kLibraryEnding = 6;

struct Library {
  std::string name;
  // Type numbers count within the library; the runtime registers each type
  // under (position in the program's library list) * 65536 + (code & 0xFFFF).
  std::vector<UnitType> unit_types;
  std::function<void(int request)> notify;  // may be empty
};

}  // namespace rt
