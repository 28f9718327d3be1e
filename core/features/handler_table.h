// SPDX-License-Identifier: GPL-3.0-or-later
// The program's handler table: every routine the window templates bind, at the
// position the templates store for it (the order of ui::handlers::names()).
#pragma once

#include <span>

#include "runtime/program.h"

namespace trainer {

// Built once; the families of the member pages appear ten times, once per page.
std::span<const rt::HandlerEntry> handler_table();

}  // namespace trainer
