// SPDX-License-Identifier: GPL-3.0-or-later
// Binding of the program's external function table. The program names each
// external function by its index in the table; the first call of an index
// looks the function up in its library (or in the default libraries, in
// order) and keeps it for the rest of the run. Calls go through
// rt::call_external_function (runtime/api.h). Qt-free.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/external_library.h"
#include "runtime/program.h"

namespace rt::external {

// Builds the table from its entries, in index order; the names are copied.
// Nothing is loaded yet. Called again, it first shuts the previous table down.
void initialize(std::span<const ExternalFunctionName> functions);
void initialize(std::initializer_list<ExternalFunctionName> functions);

// Frees every module the table holds and empties it.
void shutdown();

// Where a registered library is found by the library search.
enum class LibraryPlace {
  system,             // the system's libraries (a name with ':' is looked for here as a full path)
  program_directory,  // beside the program: found before the system's copy
};

// Makes a library available to the search. The platform's own libraries
// are known from the start; the host adds those that need it (User32.dll).
void register_external_library(const platform::ExternalLibrary* library,
                               LibraryPlace place = LibraryPlace::system);
void unregister_external_library(const platform::ExternalLibrary* library);

// The calling thread's last error as the external routines left it (Windows
// error numbers, platform/win_types.h): tells a refused access from memory that
// is not there after a failed transfer.
std::uint32_t last_error();

// Loading and freeing of library modules, for tests and diagnostics.
struct ModuleCounts {
  int loads = 0;
  int frees = 0;
  int live() const { return loads - frees; }
};
ModuleCounts module_counts();
// Called with the library's name on every load (true) and free (false).
void set_module_observer(std::function<void(std::string_view library, bool loaded)> observer);

}  // namespace rt::external
