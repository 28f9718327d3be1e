// SPDX-License-Identifier: GPL-3.0-or-later
// Shared libraries opened while the program runs: an optional one (sound) is
// loaded only when it is first needed, so that a machine without it still
// runs the trainer. Each platform opens libraries its own way (dlopen,
// LoadLibrary); the callers name the library and its routines.
#pragma once

#include <string>

namespace platform {

// An opened library; null stands for none.
using Library = void*;

// Opens the library `name` as the system's loader finds it, with all of its
// references resolved now and its routines kept out of the search for other
// libraries'. Null, with `error` saying why, when it cannot be opened.
Library open_library(const std::string& name, std::string& error);

// The library `name` only when something already loaded it into this
// process; null otherwise. Each library given must be closed again.
Library loaded_library(const std::string& name);

// The routine or object `name` of `library`; null when it has none.
void* library_symbol(Library library, const char* name);

// Gives up this hold on `library`; it stays loaded while others hold it.
void close_library(Library library);

}  // namespace platform
