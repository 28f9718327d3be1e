// SPDX-License-Identifier: GPL-3.0-or-later
// Calls the platform's external routines by library and function name, the
// way the binder reaches them, without the binder in between.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/external_library.h"

namespace test_support {

// Scans each system library with exactly this name and returns the first routine with the
// function's name. A miss everywhere throws std::logic_error, so a misspelt name fails the test
// instead of calling nothing.
inline const platform::ExternalRoutine& routine(std::string_view library, std::string_view function) {
  for (const platform::ExternalLibrary* lib : platform::system_libraries()) {
    if (lib->name != library) continue;
    for (const platform::ExternalRoutine& r : lib->routines) {
      if (r.name == function) return r;
    }
  }
  throw std::logic_error("no routine " + std::string(function) + " in " + std::string(library));
}

inline platform::Word call(std::string_view library, std::string_view function,
                           std::initializer_list<platform::Word> arguments) {
  const platform::ExternalRoutine& r = routine(library, function);
  // The count must match the routine's own argument count, checked before anything runs; the span
  // covers the initializer list, which is valid only for this call.
  if (r.argument_count != static_cast<int>(arguments.size())) throw std::logic_error("wrong argument count");
  return r.call(std::span<const platform::Word>(arguments.begin(), arguments.size()));
}

inline platform::Word kernel32(std::string_view function, std::initializer_list<platform::Word> arguments) {
  // Shorthand for routines of Kernel32.dll.
  return call("Kernel32.dll", function, arguments);
}

template <typename T>
platform::Word word(T* pointer) {
  // Turns a pointer into the Word that routines take as an address or out-parameter.
  return reinterpret_cast<platform::Word>(pointer);
}

}  // namespace test_support
