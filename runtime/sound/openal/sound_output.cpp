// SPDX-License-Identifier: GPL-3.0-or-later
// The sound output through OpenAL (see runtime/sound/sound_output.h).
#include "runtime/sound/sound_output.h"

#include <utility>

#include "runtime/sound/openal/audio_device.h"
#include "runtime/sound/openal/openal_library.h"
#include "runtime/sound/openal/wave_player.h"

namespace rt::sound {

// Binds the output-neutral sound interface to OpenAL. Each clip becomes a WavePlayer that owns its
// copy of the samples and streams them itself. Device opening, closing and naming, and the choice
// of library file, go straight to the OpenAL device and library code.
std::unique_ptr<Player> make_player(std::vector<std::uint8_t> samples, std::optional<StreamFormat> format,
                                    bool loop, std::chrono::milliseconds silence_timeout) {
  return std::make_unique<WavePlayer>(std::move(samples), format, loop, silence_timeout);
}

bool open_output_device() { return open_audio_device(); }
void close_output_device() { close_audio_device(); }
void set_output_device_name(std::string name) { set_audio_device_name(std::move(name)); }
void set_output_library(std::string file) { set_openal_library_name(std::move(file)); }

}  // namespace rt::sound
