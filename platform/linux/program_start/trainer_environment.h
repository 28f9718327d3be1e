// SPDX-License-Identifier: GPL-3.0-or-later
// The environment the trainer's own windows run with after it has started the
// game with --launch. Steam starts launch-option commands with its overlay in
// LD_PRELOAD and, depending on its runtime, its own libraries first on
// LD_LIBRARY_PATH; both are meant for the game and are known to crash other
// graphical programs. The game gets the environment exactly as given; the
// trainer runs itself again with this one.
#pragma once

#include <string>
#include <vector>

namespace platform {

// `environment` holds "NAME=value" entries. The result is the same list
// without LD_PRELOAD and LD_AUDIT (libraries the loader would run inside the
// trainer), and with LD_LIBRARY_PATH taken from
// - SYSTEM_LD_LIBRARY_PATH when that is present (the Steam runtime keeps the
//   user's own value there),
// - otherwise LD_LIBRARY_PATH itself,
// keeping of that value only the folders that begin with "/" (an empty entry,
// "." or "lib" would mean the working folder, which is the game's) and lie
// outside Steam's own folders (a path element named ubuntu12_32 or
// ubuntu12_64, or beginning with steam-runtime). It stands where the first
// LD_LIBRARY_PATH stood and is left out when nothing remains. Everything else
// is kept in its order.
std::vector<std::string> trainer_environment(const std::vector<std::string>& environment);

}  // namespace platform
