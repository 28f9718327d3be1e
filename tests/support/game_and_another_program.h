// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in game with its window, and "another program": the same window
// in a process of another name ("notes"), which is neither Wine's nor the
// trainer's. For tests of what follows the active window.
#pragma once

#include <memory>
#include <string>

#include "game/client/stand_in_game.h"

namespace test_support {

// Another test's game may still be ending (or, on a shared machine, running
// beside us): waits up to three minutes for none to run, then starts both.
// Gives an empty text when both run, otherwise why they do not.
std::string start_game_and_another_program(std::unique_ptr<game::StandInGame>& game,
                                           std::unique_ptr<game::StandInGame>& other);

}  // namespace test_support
