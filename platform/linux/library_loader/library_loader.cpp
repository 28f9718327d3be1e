// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/library_loader.h"

#include <dlfcn.h>

namespace platform {

// RTLD_NOW resolves every reference at open time, so a missing one fails here rather than at a
// later call; RTLD_LOCAL keeps this library's symbols out of other libraries' lookups.
Library open_library(const std::string& name, std::string& error) {
  void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // The message is read right after the failure, before another loader call could replace it.
    const char* why = dlerror();
    error = why != nullptr ? why : "unknown reason";
  }
  return library;
}

// RTLD_NOLOAD never loads anything; on success it adds a hold that close_library must give up.
Library loaded_library(const std::string& name) { return dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD); }

void* library_symbol(Library library, const char* name) { return dlsym(library, name); }

void close_library(Library library) { dlclose(library); }

}  // namespace platform
