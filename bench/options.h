// SPDX-License-Identifier: GPL-3.0-or-later
// The "--name value" options of the whole-program benchmarks.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace bench {

// Calls `take(name, value)` for each "--name value" pair, in order; `take`
// gives false for a name it does not know. Throws std::runtime_error for a
// name without a value and for one `take` does not know.
inline void read_options(int argc, char** argv,
                         const std::function<bool(const std::string& name, const std::string& value)>& take) {
  for (int i = 1; i < argc; i += 2) {
    const std::string name = argv[i];
    if (i + 1 == argc) throw std::runtime_error("option " + name + " needs a value");
    if (!take(name, argv[i + 1])) throw std::runtime_error("unknown option " + name);
  }
}

}  // namespace bench
