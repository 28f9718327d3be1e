// SPDX-License-Identifier: GPL-3.0-or-later
// play_sound and the simple-sound channel: which clips start a player.

#include <atomic>
#include <mutex>
#include <new>

#include "runtime/api.h"
#include "runtime/sound/player_list.h"
#include "runtime/sound/riff.h"
#include "runtime/sound/sound.h"
#include "runtime/sound/sound_counters.h"
#include "runtime/sound/sound_output.h"
#include "runtime/sound/wave_format.h"

namespace rt::sound {
namespace {

constexpr std::chrono::milliseconds kSilenceTimeout{8888};
std::atomic<std::chrono::milliseconds::rep> silence_timeout_ms{kSilenceTimeout.count()};

std::mutex observer_lock;
SoundObserver& observer() {
  static auto* hook = new SoundObserver;
  return *hook;
}

void tell_observer(const SoundRequest& request) {
  SoundObserver hook;
  {
    std::lock_guard lock(observer_lock);
    hook = observer();
  }
  if (hook) hook(request);
}

// Starts a wave player when the clip has a format and samples. The samples
// are copied, so the caller may free its clip as soon as this returns.
bool start_wave_player(std::span<const std::uint8_t> clip, bool loop, PlayerKind kind) {
  const auto chunks = walk_wave_chunks(clip);
  if (!chunks || !has_playable_parts(*chunks)) return false;
  try {
    auto player = make_player(std::vector<std::uint8_t>(chunks->samples.begin(), chunks->samples.end()),
                              read_stream_format(chunks->format), loop,
                              std::chrono::milliseconds(silence_timeout_ms.load()));
    return start_player(std::move(player), kind);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

bool play_clip(std::span<const std::uint8_t> clip, bool loop) {
  bool started = false;
  if (clip.empty()) {
    started = false;
  } else if (looks_like_wave(clip)) {
    started = start_wave_player(clip, loop, PlayerKind::wave);
  } else if (looks_like_midi(clip)) {
    // MIDI sequences are not played by this runtime; saying so is more honest
    // than claiming a sound that never comes.
    started = false;
  }
  tell_observer({Channel::wave_player, clip, loop, started});
  return started;
}

bool play_simple(std::span<const std::uint8_t> clip) {
  stop_simple_player();
  const bool started = looks_like_wave(clip) && start_wave_player(clip, false, PlayerKind::simple);
  tell_observer({Channel::simple_sound, clip, false, started});
  return started;
}

void stop_all_players(bool wait) { stop_every_player(wait); }

void close_device() {
  stop_every_player(true);
  close_output_device();
}

std::size_t live_players() { return listed_players(); }

void set_sound_observer(SoundObserver hook) {
  std::lock_guard lock(observer_lock);
  observer() = std::move(hook);
}

namespace testing {

void set_silence_timeout(std::chrono::milliseconds timeout) {
  silence_timeout_ms.store(timeout.count());
}

void set_device_name(std::string name) { set_output_device_name(std::move(name)); }

void set_openal_library(std::string file) { set_output_library(std::move(file)); }

bool open_device_now() { return open_output_device(); }

bool wait_until_all_players_end(std::chrono::milliseconds limit) {
  return wait_for_empty_list(limit);
}

Counters counters() {
  const AtomicCounters& c = rt::sound::counters();
  return {c.players_started.load(), c.sources_started.load(), c.buffers_finished.load(),
          c.loop_restarts.load(),
          c.silence_timeouts.load(), c.players_ended.load()};
}

}  // namespace testing
}  // namespace rt::sound

namespace rt {

// A clip is a byte-set (the program's form). The file-name form is not used
// by the program and plays nothing.
bool play_sound(const Value& clip, bool loop) {
  if (clip.type() != type_code::kByteSet) return false;
  return sound::play_clip(clip.as_byte_set().bytes(), loop);
}

}  // namespace rt
