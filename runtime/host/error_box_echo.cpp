// SPDX-License-Identifier: GPL-3.0-or-later
// The program's answer to whether the error box echoes: never. Alone in this
// file, so that a test program's own definition takes its place at link time
// (see error_box.h); nothing else may be defined here.
#include "runtime/host/error_box.h"

namespace rt {

bool error_box_echo_requested() { return false; }

}  // namespace rt
