// SPDX-License-Identifier: GPL-3.0-or-later
// One playing clip as the player list sees it, whatever plays it: the sound
// output makes players (sound_output.h), the list starts each on a feeder
// thread of its own and stops them.
#pragma once

namespace rt::sound {

class Player {
 public:
  virtual ~Player() = default;

  // Any thread: ask the feeder loop to stop soon.
  virtual void request_stop() = 0;

  // The feeder thread's whole work; returns when the player has ended and has
  // released everything of the sound output it used.
  virtual void feed() = 0;
};

}  // namespace rt::sound
