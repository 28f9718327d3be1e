// SPDX-License-Identifier: GPL-3.0-or-later
// The one OpenAL device and context of the process.
//
// Opened lazily by the first player that needs it and made current for the
// whole process (alcMakeContextCurrent), so every feeder thread can call
// OpenAL without a context of its own. A player holds a DeviceUse while it
// has OpenAL objects, so that closing the device waits for it.
#pragma once

#include <shared_mutex>
#include <string>

namespace rt::sound {

struct OpenAl;

class DeviceUse {
 public:
  // Opens the device and context if needed. usable() is false when that failed.
  DeviceUse();
  // The last use to end pauses the device, so that it does not mix silence.
  ~DeviceUse();
  DeviceUse(const DeviceUse&) = delete;
  DeviceUse& operator=(const DeviceUse&) = delete;
  bool usable() const { return usable_; }
  bool has_direct_channels() const;
  // The loaded library; only while usable().
  const OpenAl& library() const;

 private:
  std::shared_lock<std::shared_mutex> hold_;
  bool usable_ = false;
};

// Opens the device and context now (without holding them); false on failure.
bool open_audio_device();
// Closes them once no DeviceUse is left.
void close_audio_device();
// The device to open: empty for the default one.
void set_audio_device_name(std::string name);

}  // namespace rt::sound
