#include "runtime/sound/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <mutex>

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
};

// Never destroyed: detached feeder threads may still be finishing while the
// process exits, and must not find this gone.
SharedDevice& shared() {
  static auto* device = new SharedDevice;
  return *device;
}

// Called with `opening` held.
bool open_locked(SharedDevice& s) {
  if (s.context) return true;
  s.device = alcOpenDevice(s.name.empty() ? nullptr : s.name.c_str());
  if (!s.device) return false;
  s.context = alcCreateContext(s.device, nullptr);
  if (!s.context || !alcMakeContextCurrent(s.context)) {
    if (s.context) alcDestroyContext(s.context);
    alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    return false;
  }
  s.direct_channels = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
  return true;
}

}  // namespace

DeviceUse::DeviceUse() : hold_(shared().in_use) {
  std::lock_guard lock(shared().opening);
  usable_ = open_locked(shared());
}

bool DeviceUse::has_direct_channels() const { return shared().direct_channels; }

bool open_audio_device() {
  std::shared_lock hold(shared().in_use);
  std::lock_guard lock(shared().opening);
  return open_locked(shared());
}

void close_audio_device() {
  SharedDevice& s = shared();
  std::unique_lock hold(s.in_use);
  std::lock_guard lock(s.opening);
  if (!s.context) return;
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(s.context);
  alcCloseDevice(s.device);
  s.context = nullptr;
  s.device = nullptr;
}

void set_audio_device_name(std::string name) {
  std::lock_guard lock(shared().opening);
  shared().name = std::move(name);
}

}  // namespace rt::sound
