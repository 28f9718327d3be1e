// SPDX-License-Identifier: GPL-3.0-or-later
// Binds the program's external function table, as the host does at start.
#pragma once

#include <string>
#include <vector>

#include "core/external_functions.h"
#include "runtime/external/external.h"

namespace test_support {

inline void bind_program_table() {
  std::vector<std::string> libraries;
  std::vector<std::string> functions;
  for (const trainer::ExternalFunctionEntry& entry : trainer::kExternalFunctions) {
    libraries.emplace_back(entry.library);
    functions.emplace_back(entry.function);
  }
  rt::external::initialize(libraries, functions);
}

}  // namespace test_support
