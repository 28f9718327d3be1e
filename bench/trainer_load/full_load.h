// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the real trainer, through its windows and keys on a private X
// server, to its heaviest steady state: the stand-in game attached, all ten
// member pages locked, the world-map and the maze switch on. Every step is
// checked from the game's side.
#pragma once

#include <sys/types.h>

#include <string>

#include "bench/trainer_load/x_session.h"
#include "game/client/stand_in_game.h"

namespace trainer_load {

// Starts the trainer with OpenAL's driver list `sound_drivers` ("null": sound
// is mixed and thrown away; a name that is no driver: no sound device at all),
// opens its main window from the start window and gives the main window's place.
WindowPlace open_trainer(const std::string& trainer_path, const std::string& sound_drivers, pid_t& trainer);

// Locks the ten member pages (each with the values the game holds, read
// through the page's read button) and turns both switches on. Throws
// std::runtime_error naming the step whose effect the game does not show.
void reach_full_load(game::StandInGame& game, const WindowPlace& main_window);

// Checks from the game's side that every lock and both switches still act:
// changes a value the lock or switch guards and waits for it to be put back.
// Gives an empty text when all do, otherwise what does not.
std::string check_full_load(game::StandInGame& game);

}  // namespace trainer_load
