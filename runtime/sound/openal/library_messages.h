// SPDX-License-Identifier: GPL-3.0-or-later
// The sound libraries' own messages on stderr.
//
// Without a sound device, OpenAL and the ALSA library it brings in write a
// line for every configuration step that failed (nine on a machine with no
// sound card), before the program's own one-line notice that it goes on
// without sound. Those lines are for whoever debugs the sound system, not for
// the player: a program that plays sound turns them off for itself, unless
// whoever started it asked for OpenAL's messages (ALSOFT_LOGLEVEL).
#pragma once

namespace rt::sound {

// quiet_sound_libraries (sound_output.h) sets OpenAL's own log level to
// silence for this process (OpenAL reads it when it opens its first device).
// The variable is part of the environment from then on, so that programs this
// one starts later (a web browser) see it too; none of them is the game.

// Called once OpenAL is loaded: where the process chose silence, the ALSA
// library that OpenAL uses writes no error lines either.
void quiet_loaded_sound_libraries();

}  // namespace rt::sound
