// SPDX-License-Identifier: GPL-3.0-or-later
// What a sound output gives the toolkit-free sound code: players for clips in
// a known stream format, and its one device. The output chosen by the build
// (runtime/sound/openal/ on Linux) defines these; play_sound and the player
// list decide which clips play, count and stop them.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/sound/player.h"
#include "runtime/sound/wave_format.h"

namespace rt::sound {

// A player for these samples. `format` is empty when the clip's format could
// never be played; such a player plays nothing and ends by the silence
// time-out (or a stop request), as every player that hears no progress does.
std::unique_ptr<Player> make_player(std::vector<std::uint8_t> samples, std::optional<StreamFormat> format,
                                    bool loop, std::chrono::milliseconds silence_timeout);

// Opens the output's device now (without holding it); false on failure.
bool open_output_device();
// Closes it once no player uses it; the next clip opens it again.
void close_output_device();
// The device to open: empty for the default one.
void set_output_device_name(std::string name);
// The sound library to load instead of the system's (where the output loads
// one); takes effect only before the first clip needs the device.
void set_output_library(std::string file);

// To be called while the process has one thread, before the first clip
// plays: the output's libraries keep their diagnostics to themselves unless
// whoever started the program asked for them.
void quiet_sound_libraries();

}  // namespace rt::sound
