// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/sound/openal/openal_library.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include "platform/library_loader.h"
#include "runtime/sound/openal/library_messages.h"

namespace rt::sound {
namespace {

#if defined(__APPLE__)
constexpr const char* kDefaultLibrary = "libopenal.1.dylib";
#else
constexpr const char* kDefaultLibrary = "libopenal.so.1";
#endif

// A function-local static, so a name set before the first openal() call is the one that gets
// loaded.
std::string& library_name() {
  static std::string name = kDefaultLibrary;
  return name;
}

// The library, opened for good (feeder threads may still be in it as the
// process ends); null, with the reason on stderr, when it cannot be opened.
platform::Library open_library(const std::string& name) {
  std::string why;
  const platform::Library library = platform::open_library(name, why);
  if (library == nullptr) {
    std::fprintf(stderr, "no sound: OpenAL (%s) could not be loaded: %s\n", name.c_str(), why.c_str());
  }
  return library;
}

// Looks up entry points one by one, keeping only the first name that was not found, so the error
// line names the earliest absent symbol in load order.
class Loader {
 public:
  explicit Loader(platform::Library library) : library_(library) {}
  const char* missing() const { return missing_; }

  template <typename Entry>
  void load(Entry& entry, const char* name) {
    entry = reinterpret_cast<Entry>(platform::library_symbol(library_, name));
    if (entry == nullptr && missing_ == nullptr) missing_ = name;
  }

 private:
  platform::Library library_;
  const char* missing_ = nullptr;
};

const OpenAl* load_openal() {
  const std::string& name = library_name();
  const platform::Library library = open_library(name);
  if (library == nullptr) return nullptr;
  // ALSA's error lines are turned off before any device is opened, so the failed steps of the
  // first open stay silent too.
  quiet_loaded_sound_libraries();
  // The table is static, so the pointer returned to every caller stays valid for the life of the
  // process.
  static OpenAl entries;
  Loader loader(library);
  loader.load(entries.alcOpenDevice, "alcOpenDevice");
  loader.load(entries.alcCloseDevice, "alcCloseDevice");
  loader.load(entries.alcCreateContext, "alcCreateContext");
  loader.load(entries.alcDestroyContext, "alcDestroyContext");
  loader.load(entries.alcMakeContextCurrent, "alcMakeContextCurrent");
  loader.load(entries.alcIsExtensionPresent, "alcIsExtensionPresent");
  loader.load(entries.alcGetProcAddress, "alcGetProcAddress");
  loader.load(entries.alIsExtensionPresent, "alIsExtensionPresent");
  loader.load(entries.alGetError, "alGetError");
  loader.load(entries.alGenSources, "alGenSources");
  loader.load(entries.alDeleteSources, "alDeleteSources");
  loader.load(entries.alGenBuffers, "alGenBuffers");
  loader.load(entries.alDeleteBuffers, "alDeleteBuffers");
  loader.load(entries.alSourcei, "alSourcei");
  loader.load(entries.alSource3f, "alSource3f");
  loader.load(entries.alGetSourcei, "alGetSourcei");
  loader.load(entries.alSourcePlay, "alSourcePlay");
  loader.load(entries.alSourceStop, "alSourceStop");
  loader.load(entries.alSourceQueueBuffers, "alSourceQueueBuffers");
  loader.load(entries.alSourceUnqueueBuffers, "alSourceUnqueueBuffers");
  loader.load(entries.alBufferData, "alBufferData");
  loader.load(entries.alBufferi, "alBufferi");
  // One absent entry point fails the whole load, so players never see a partly filled table.
  if (loader.missing() != nullptr) {
    std::fprintf(stderr, "no sound: OpenAL (%s) lacks %s\n", name.c_str(), loader.missing());
    return nullptr;
  }
  return &entries;
}

}  // namespace

const OpenAl* openal() {
  // load_openal runs only once, under the language's thread-safe static initialisation. A failure
  // is kept as null, so later calls neither retry the load nor print the reason again.
  static const OpenAl* loaded = load_openal();
  return loaded;
}

// After the first openal() call, a new name changes nothing, because the loaded result is already
// fixed.
void set_openal_library_name(std::string name) { library_name() = std::move(name); }

}  // namespace rt::sound
