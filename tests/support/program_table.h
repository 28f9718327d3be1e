// SPDX-License-Identifier: GPL-3.0-or-later
// Binds the program's external function table, as the host does at start,
// for tests and benchmarks that reach the game without the host.
#pragma once

#include "core/external_functions.h"
#include "runtime/external/external.h"

namespace test_support {

inline void bind_program_table() { rt::external::initialize(trainer::kExternalFunctions); }

}  // namespace test_support
