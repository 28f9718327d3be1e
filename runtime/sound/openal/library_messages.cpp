// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/sound/openal/library_messages.h"
#include "runtime/sound/sound_output.h"

#include <atomic>
#include <cstdlib>

#include "platform/library_loader.h"

namespace rt::sound {
namespace {

std::atomic<bool> quiet{false};

#if defined(__unix__)
// ALSA's error handler type; its messages come with printf arguments.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                                  ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void drop_alsa_message(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

void quiet_sound_libraries() {
  // OpenAL Soft's levels: 0 none, 1 errors (its default), 2 warnings, 3 all.
  if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) return;
  quiet = setenv("ALSOFT_LOGLEVEL", "0", 0) == 0;
}

void quiet_loaded_sound_libraries() {
  if (!quiet) return;
#if defined(__unix__)
  // Only an ALSA library that OpenAL brought in: none is loaded for this.
  const platform::Library alsa = platform::loaded_library("libasound.so.2");
  if (alsa == nullptr) return;
  if (auto set_handler =
          reinterpret_cast<SetAlsaErrorHandler>(platform::library_symbol(alsa, "snd_lib_error_set_handler"))) {
    set_handler(drop_alsa_message);
  }
  // The library stays loaded with OpenAL, which holds it too.
  platform::close_library(alsa);
#endif
}

}  // namespace rt::sound
