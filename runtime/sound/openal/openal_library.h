// SPDX-License-Identifier: GPL-3.0-or-later
// OpenAL, loaded when the first clip needs the sound device instead of when
// the program starts.
//
// The library and the sound-system libraries it pulls in (ALSA, sndio, ...)
// cost about a millisecond of loading and relocating at every start, while no
// clip plays before the player's first click. Loading them on demand moves
// that off the way to the first window, and a machine without OpenAL still
// runs the trainer, silently, instead of refusing to start it.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <string>

namespace rt::sound {

// The OpenAL entry points the players use.
struct OpenAl {
  LPALCOPENDEVICE alcOpenDevice = nullptr;
  LPALCCLOSEDEVICE alcCloseDevice = nullptr;
  LPALCCREATECONTEXT alcCreateContext = nullptr;
  LPALCDESTROYCONTEXT alcDestroyContext = nullptr;
  LPALCMAKECONTEXTCURRENT alcMakeContextCurrent = nullptr;
  LPALCISEXTENSIONPRESENT alcIsExtensionPresent = nullptr;
  LPALCGETPROCADDRESS alcGetProcAddress = nullptr;
  LPALISEXTENSIONPRESENT alIsExtensionPresent = nullptr;
  LPALGETERROR alGetError = nullptr;
  LPALGENSOURCES alGenSources = nullptr;
  LPALDELETESOURCES alDeleteSources = nullptr;
  LPALGENBUFFERS alGenBuffers = nullptr;
  LPALDELETEBUFFERS alDeleteBuffers = nullptr;
  LPALSOURCEI alSourcei = nullptr;
  LPALSOURCE3F alSource3f = nullptr;
  LPALGETSOURCEI alGetSourcei = nullptr;
  LPALSOURCEPLAY alSourcePlay = nullptr;
  LPALSOURCESTOP alSourceStop = nullptr;
  LPALSOURCEQUEUEBUFFERS alSourceQueueBuffers = nullptr;
  LPALSOURCEUNQUEUEBUFFERS alSourceUnqueueBuffers = nullptr;
  LPALBUFFERDATA alBufferData = nullptr;
  LPALBUFFERI alBufferi = nullptr;
};

// The library's entry points, loaded by the first call (thread-safe); null
// when the library cannot be loaded or lacks one of them, which the first
// failure also reports once on stderr. A library once loaded stays loaded.
const OpenAl* openal();

// The library file the first openal() call loads; only for tests, before that
// first call. The default is the system's OpenAL.
void set_openal_library_name(std::string name);

}  // namespace rt::sound
