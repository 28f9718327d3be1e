// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/sound/openal/audio_device.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "runtime/sound/openal/openal_library.h"
#include "runtime/sound/player_list.h"

namespace rt::sound {
namespace {

struct SharedDevice {
  // Held shared by every player using OpenAL, uniquely while opening or closing.
  std::shared_mutex in_use;
  std::mutex opening;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool direct_channels = false;
  std::string name;
  // The device mixes all the time it runs, silence included; it is paused
  // while no player uses it. Both under `opening`.
  int users = 0;
  LPALCDEVICEPAUSESOFT pause = nullptr;    // both or neither
  LPALCDEVICERESUMESOFT resume = nullptr;
  bool paused = false;
  // The device could not be opened: it is not tried again in this run (each
  // try makes the sound libraries write their own lines on stderr), and the
  // player is told once. Cleared only when another device is named.
  bool failed = false;
};

// Never destroyed: detached feeder threads may still be finishing while the
// process exits, and must not find this gone.
SharedDevice& shared() {
  static auto* device = new SharedDevice;
  return *device;
}

// Runs when the process exits while sound may still play: the toolkit ends
// the process with exit() when the display goes away, from wherever it
// notices, and OpenAL's own exit clean-up would then tear down its locks
// under feeder threads still inside it (an abort). Registered once OpenAL is
// loaded, this runs before that clean-up: the players stop and end, then the
// device closes. After a normal shutdown it finds nothing left to do.
void end_sound_at_exit() {
  stop_every_player(true);
  close_audio_device();
}

void end_sound_at_exit_once_loaded() {
  static const bool registered = std::atexit(end_sound_at_exit) == 0;
  static_cast<void>(registered);
}

// Called with `opening` held.
bool open_locked(SharedDevice& s) {
  if (s.context) return true;
  if (s.failed) return false;
  // A missing library says so itself, once, when loading it fails.
  const OpenAl* al = openal();
  if (al == nullptr) {
    s.failed = true;
    return false;
  }
  end_sound_at_exit_once_loaded();
  s.device = al->alcOpenDevice(s.name.empty() ? nullptr : s.name.c_str());
  if (!s.device) {
    s.failed = true;
    std::fprintf(stderr, "no sound: no sound device could be opened; the program goes on without sound\n");
    return false;
  }
  s.context = al->alcCreateContext(s.device, nullptr);
  if (!s.context || !al->alcMakeContextCurrent(s.context)) {
    if (s.context) al->alcDestroyContext(s.context);
    al->alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    s.failed = true;
    std::fprintf(stderr, "no sound: the sound device could not be set up; the program goes on without sound\n");
    return false;
  }
  s.direct_channels = al->alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
  s.pause = nullptr;
  s.resume = nullptr;
  if (al->alcIsExtensionPresent(s.device, "ALC_SOFT_pause_device") == ALC_TRUE) {
    s.pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(al->alcGetProcAddress(s.device, "alcDevicePauseSOFT"));
    s.resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(al->alcGetProcAddress(s.device, "alcDeviceResumeSOFT"));
    if (s.pause == nullptr || s.resume == nullptr) {
      s.pause = nullptr;
      s.resume = nullptr;
    }
  }
  s.paused = false;
  return true;
}

// Called with `opening` held.
void pause_if_unused_locked(SharedDevice& s) {
  if (s.users != 0 || !s.context || s.pause == nullptr || s.paused) return;
  s.pause(s.device);
  s.paused = true;
}

}  // namespace

DeviceUse::DeviceUse() : hold_(shared().in_use) {
  SharedDevice& s = shared();
  std::lock_guard lock(s.opening);
  usable_ = open_locked(s);
  if (!usable_) return;
  ++s.users;
  if (s.paused) {
    s.resume(s.device);
    s.paused = false;
  }
}

DeviceUse::~DeviceUse() {
  if (!usable_) return;
  SharedDevice& s = shared();
  std::lock_guard lock(s.opening);
  --s.users;
  pause_if_unused_locked(s);
}

bool DeviceUse::has_direct_channels() const { return shared().direct_channels; }

// A usable device means the library was loaded.
const OpenAl& DeviceUse::library() const { return *openal(); }

bool open_audio_device() {
  std::shared_lock hold(shared().in_use);
  std::lock_guard lock(shared().opening);
  const bool opened = open_locked(shared());
  pause_if_unused_locked(shared());
  return opened;
}

void close_audio_device() {
  SharedDevice& s = shared();
  std::unique_lock hold(s.in_use);
  std::lock_guard lock(s.opening);
  if (!s.context) return;
  const OpenAl* al = openal();  // loaded: a context was made with it
  al->alcMakeContextCurrent(nullptr);
  al->alcDestroyContext(s.context);
  al->alcCloseDevice(s.device);
  s.context = nullptr;
  s.device = nullptr;
  s.paused = false;
}

void set_audio_device_name(std::string name) {
  std::lock_guard lock(shared().opening);
  shared().name = std::move(name);
  shared().failed = false;
}

}  // namespace rt::sound
