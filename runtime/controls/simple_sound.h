// SPDX-License-Identifier: GPL-3.0-or-later
// The "simple sound" channel of the buttons: a clip played from memory,
// asynchronously, where a new clip stops the previous one. By default the
// runtime's sound service plays it; tests put their own player in to count
// what was played.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace rt::controls {

using SimpleSoundPlayer = std::function<void(std::span<const std::uint8_t> wave)>;

// Replaces the player; an empty function puts the default back.
void set_simple_sound_player(SimpleSoundPlayer player);

// Plays a clip; an empty clip plays nothing.
void play_simple_sound(std::span<const std::uint8_t> wave);

}  // namespace rt::controls
