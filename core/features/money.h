// SPDX-License-Identifier: GPL-3.0-or-later
// The money box of the extras page: reading the party's money from the game
// and writing the box's value back.
#pragma once

namespace trainer {

void read_money();
void write_money();

}  // namespace trainer
