// SPDX-License-Identifier: GPL-3.0-or-later
// A process as the program start names it: the number the system gives it,
// which the trainer passes on its own command line to its second run.
#pragma once

namespace platform {

using ProcessId = int;

}  // namespace platform
