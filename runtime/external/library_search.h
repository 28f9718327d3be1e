// SPDX-License-Identifier: GPL-3.0-or-later
// The libraries the binder can load, and their modules: a module is a loaded
// library with a reference count, as LoadLibrary and FreeLibrary keep it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/external_library.h"
#include "runtime/external/external.h"

namespace rt::external {

using ModuleHandle = std::uint32_t;  // 0: no module

// The search of a library name: a name with ':' is a full path and loads
// exactly that library; any other name is looked for beside the program and
// then among the system's libraries. Names match without regard to ASCII
// letter case, and a name without an extension gets ".dll".
ModuleHandle load_library(std::string_view name);
void free_library(ModuleHandle module);
const platform::ExternalLibrary* library_of(ModuleHandle module);

// The routine a module exports under the name, or ordinal "#n" (n modulo 65536).
const platform::ExternalRoutine* find_routine(ModuleHandle module, std::string_view function_name);

bool same_name(std::string_view a, std::string_view b);

}  // namespace rt::external
