// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide list of players that have not ended.
//
// A player is listed before its feeder thread starts and takes itself off the
// list, under the list's lock, after it has released its sound output's objects; only
// then is it freed. So stop requests made under the lock always reach a live
// player, and an empty list means no feeder uses the sound output any more.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

#include "runtime/sound/player.h"

namespace rt::sound {

enum class PlayerKind { wave, simple };

// Lists the player and starts its feeder thread. A simple player first stops
// the simple player before it. False when no thread could be started (the
// player is then dropped).
bool start_player(std::unique_ptr<Player> player, PlayerKind kind);

// Stops the current simple player, if any.
void stop_simple_player();

void stop_every_player(bool wait);
std::size_t listed_players();
bool wait_for_empty_list(std::chrono::milliseconds limit);

}  // namespace rt::sound
