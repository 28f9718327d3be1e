// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/simple_sound.h"

#include "runtime/sound/sound.h"

namespace rt::controls {

namespace {

// Created on first use, and empty until set_simple_sound_player installs one.
SimpleSoundPlayer& installed_player() {
  static SimpleSoundPlayer player;
  return player;
}

}  // namespace

void set_simple_sound_player(SimpleSoundPlayer player) { installed_player() = std::move(player); }

void play_simple_sound(std::span<const std::uint8_t> wave) {
  if (wave.empty()) return;
  // An installed player takes the place of rt::sound::play_simple, and an empty wave never reaches
  // either.
  if (auto& player = installed_player()) {
    player(wave);
    return;
  }
  rt::sound::play_simple(wave);
}

}  // namespace rt::controls
