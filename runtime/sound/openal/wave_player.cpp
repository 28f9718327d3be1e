// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/sound/openal/wave_player.h"

#include <algorithm>
#include <array>

#include "runtime/sound/openal/audio_device.h"
#include "runtime/sound/openal/openal_library.h"
#include "runtime/sound/sound_counters.h"

namespace rt::sound {
namespace {

using Clock = std::chrono::steady_clock;

// How often the feeder looks for finished buffers. Twenty queued buffers hold
// far more sound than this, so the source never runs dry while data is left;
// the figure only bounds the gap before a looped clip starts over.
constexpr auto kPollInterval = std::chrono::milliseconds(5);

ALenum openal_format(SampleLayout layout) {
  switch (layout) {
    case SampleLayout::mono8: return AL_FORMAT_MONO8;
    case SampleLayout::mono16: return AL_FORMAT_MONO16;
    case SampleLayout::stereo8: return AL_FORMAT_STEREO8;
    case SampleLayout::stereo16: return AL_FORMAT_STEREO16;
    case SampleLayout::mono_ms_adpcm: return AL_FORMAT_MONO_MSADPCM_SOFT;
    case SampleLayout::stereo_ms_adpcm: return AL_FORMAT_STEREO_MSADPCM_SOFT;
  }
  return AL_NONE;
}

bool is_stereo(SampleLayout layout) {
  return layout == SampleLayout::stereo8 || layout == SampleLayout::stereo16 ||
         layout == SampleLayout::stereo_ms_adpcm;
}

bool is_adpcm(SampleLayout layout) {
  return layout == SampleLayout::mono_ms_adpcm || layout == SampleLayout::stereo_ms_adpcm;
}

}  // namespace

WavePlayer::WavePlayer(std::vector<std::uint8_t> samples, std::optional<StreamFormat> format,
                       bool loop, std::chrono::milliseconds silence_timeout)
    : samples_(std::move(samples)),
      format_(format),
      loop_(loop),
      silence_timeout_(silence_timeout) {}

void WavePlayer::request_stop() {
  std::lock_guard lock(mutex_);
  stop_ = true;
  wake_.notify_all();
}

bool WavePlayer::stop_requested_within(Clock::duration limit) {
  std::unique_lock lock(mutex_);
  return wake_.wait_for(lock, limit, [this] { return stop_; });
}

WavePlayer::Ending WavePlayer::wait_for_stop() {
  return stop_requested_within(silence_timeout_) ? Ending::stopped : Ending::timed_out;
}

void WavePlayer::feed() {
  Ending ending = Ending::timed_out;
  bool streamed = false;
  if (format_ && playable_bytes(*format_, samples_.size()) > 0) {
    DeviceUse device;
    if (device.usable()) {
      ending = stream(device);
      streamed = true;
    }
  }
  // A clip the device cannot play, or no device at all: nothing will ever
  // finish, so the player ends by the silence time-out unless stopped first.
  if (!streamed) ending = wait_for_stop();
  if (ending == Ending::timed_out) counters().silence_timeouts++;
}

WavePlayer::Ending WavePlayer::stream(const DeviceUse& device) {
  const StreamFormat& format = *format_;
  const std::size_t playable = playable_bytes(format, samples_.size());
  const ALenum al_format = openal_format(format.layout);
  const OpenAl& al = device.library();

  al.alGetError();  // start from a clean error state
  ALuint source = 0;
  al.alGenSources(1, &source);
  if (al.alGetError() != AL_NO_ERROR) return wait_for_stop();
  std::array<ALuint, kBufferCount> ring{};
  al.alGenBuffers(static_cast<ALsizei>(ring.size()), ring.data());
  if (al.alGetError() != AL_NO_ERROR) {
    al.alDeleteSources(1, &source);
    return wait_for_stop();
  }

  // Played as a plain clip: no position, and stereo straight to the speakers.
  al.alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  al.alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  if (is_stereo(format.layout) && device.has_direct_channels()) {
    al.alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  }

  std::size_t read_at = 0;
  std::size_t ring_index = 0;
  std::size_t free_buffers = ring.size();
  bool source_started = false;
  auto last_finished = Clock::now();
  Ending ending = Ending::finished;

  for (;;) {
    ALint finished = 0;
    al.alGetSourcei(source, AL_BUFFERS_PROCESSED, &finished);
    if (finished > 0) {
      std::array<ALuint, kBufferCount> done{};
      al.alSourceUnqueueBuffers(source, finished, done.data());
      free_buffers += static_cast<std::size_t>(finished);
      counters().buffers_finished += static_cast<std::uint64_t>(finished);
      last_finished = Clock::now();
    }

    bool queued = false;
    while (free_buffers > 0 && read_at < playable) {
      const std::size_t piece = std::min<std::size_t>(format.piece_bytes, playable - read_at);
      const ALuint buffer = ring[ring_index];
      if (is_adpcm(format.layout)) {
        al.alBufferi(buffer, AL_UNPACK_BLOCK_ALIGNMENT_SOFT, static_cast<ALint>(format.samples_per_block));
      }
      al.alBufferData(buffer, al_format, samples_.data() + read_at, static_cast<ALsizei>(piece),
                   static_cast<ALsizei>(format.rate));
      // A format this OpenAL refuses: queue nothing; the time-out ends the player.
      if (al.alGetError() != AL_NO_ERROR) break;
      al.alSourceQueueBuffers(source, 1, &buffer);
      read_at += piece;
      ring_index = (ring_index + 1) % ring.size();
      --free_buffers;
      queued = true;
    }
    if (queued) {
      // Starts the source, and starts it again after a looped clip ran out.
      ALint state = AL_INITIAL;
      al.alGetSourcei(source, AL_SOURCE_STATE, &state);
      if (state != AL_PLAYING) al.alSourcePlay(source);
      if (!source_started) counters().sources_started++;
      source_started = true;
    }

    if (read_at >= playable && free_buffers == ring.size()) {
      if (!loop_) break;  // everything played once
      read_at = 0;
      ring_index = 0;
      counters().loop_restarts++;
      continue;
    }
    if (Clock::now() - last_finished >= silence_timeout_) {
      ending = Ending::timed_out;
      break;
    }
    if (stop_requested_within(kPollInterval)) {
      ending = Ending::stopped;
      break;
    }
  }

  al.alSourceStop(source);
  al.alSourcei(source, AL_BUFFER, 0);  // unqueues every buffer of a stopped source
  al.alDeleteSources(1, &source);
  al.alDeleteBuffers(static_cast<ALsizei>(ring.size()), ring.data());
  return ending;
}

}  // namespace rt::sound
