// SPDX-License-Identifier: GPL-3.0-or-later
// Behaviour that only the test programs have, linked into every one of them
// (trainer_add_gtest): the trainer itself keeps the runtime's own
// definitions, so no variable of a player's environment can turn these on.
#include <cstdlib>

#include "runtime/host/error_box.h"

namespace rt {

bool error_box_echo_requested() { return std::getenv(kErrorBoxEchoVariable) != nullptr; }

}  // namespace rt
