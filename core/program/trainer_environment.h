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

namespace trainer {

// `environment` holds "NAME=value" entries. The result is the same list
// without LD_PRELOAD, and with LD_LIBRARY_PATH
// - set to SYSTEM_LD_LIBRARY_PATH when that is present (the Steam runtime
//   keeps the user's own value there), or left out when that is empty;
// - otherwise without the entries that lie in Steam's own folders (a path
//   element named ubuntu12_32 or ubuntu12_64, or beginning with
//   steam-runtime) and without empty entries (which would mean the current
//   folder, here the game's), and left out when nothing remains.
// Everything else is kept in its order.
std::vector<std::string> trainer_environment(const std::vector<std::string>& environment);

}  // namespace trainer
