// SPDX-License-Identifier: GPL-3.0-or-later
// Sound playback: wave players for play_sound, the simple-sound channel of
// SuperBtn clips, and stopping everything at shutdown.
//
// Every wave clip that play_sound accepts gets a player of its own: a private
// copy of the samples, one OpenAL source and a feeder thread that streams the
// samples through a ring of 20 buffers of 15360 bytes. Players overlap (OpenAL
// mixes them), play once unless looped, and free everything themselves when
// they end. A player that sees no buffer finish for the silence time-out
// (8888 ms) stops and ends; that is also how a clip ends when no sound device
// can be opened or the device cannot play its format.
//
// All players share one OpenAL device and context, opened lazily by the first
// player that needs it and made current for the whole process, so feeder
// threads never need a context of their own. Feeder threads touch nothing but
// their own player and OpenAL. A device (or library) that cannot be opened is
// tried once per run and said once on stderr; later clips stay silent.
//
// Once OpenAL is loaded, an exit of the process (exit() from anywhere, as the
// toolkit does on a lost display) first stops every player and closes the
// device, before OpenAL's own exit clean-up runs.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace rt::sound {

// The byte-set form of play_sound: the acceptance rules without the value
// wrapper. True when a wave player was started for the clip.
bool play_clip(std::span<const std::uint8_t> clip, bool loop);

// The simple-sound channel (a SuperBtn's hover and click clips): plays a
// RIFF/WAVE clip from memory, asynchronously, once. A new simple sound stops
// the previous one (an empty clip only stops it); wave players started by
// play_sound are not affected. A clip that cannot be played plays nothing and
// no default sound replaces it. True when the clip was started.
bool play_simple(std::span<const std::uint8_t> clip);

// Asks every player (simple sounds included) to stop; with wait, returns only
// after each of them has ended and released its OpenAL objects.
void stop_all_players(bool wait);

// Stops every player (waiting for them) and closes the shared device and
// context. The next clip opens them again. The host calls this last at
// shutdown; tests call it so OpenAL's file writer finalises its output.
void close_device();

// Players that have not ended yet (simple sounds included).
std::size_t live_players();

// Observers, mainly for tests: called on the thread that asked for the sound,
// after the acceptance decision, with the clip exactly as given. Setting an
// empty function removes the observer.
enum class Channel { wave_player, simple_sound };
struct SoundRequest {
  Channel channel;
  std::span<const std::uint8_t> clip;  // valid only during the call
  bool loop;
  bool started;                        // what the call returned
};
using SoundObserver = std::function<void(const SoundRequest&)>;
void set_sound_observer(SoundObserver observer);

// Seams for tests and benchmarks. Not for the program's own use.
namespace testing {

// Replaces the 8888 ms silence time-out for players started afterwards.
void set_silence_timeout(std::chrono::milliseconds timeout);
// Opens the named OpenAL device instead of the default one (empty: default).
// A name no backend knows makes every device open fail.
void set_device_name(std::string name);
// Loads OpenAL from this file instead of the system's; takes effect only
// before the first clip of the process needs the device.
void set_openal_library(std::string file);
// Opens the shared device and context now; false when that fails.
bool open_device_now();
// Waits until no player is left or the limit passes; true when none is left.
bool wait_until_all_players_end(std::chrono::milliseconds limit);

// Counts since the process started.
struct Counters {
  std::uint64_t players_started = 0;    // wave players and simple sounds
  std::uint64_t sources_started = 0;    // players whose source began to play
  std::uint64_t buffers_finished = 0;   // buffers played to their end
  std::uint64_t loop_restarts = 0;      // looped clips started over
  std::uint64_t silence_timeouts = 0;   // players ended by the silence time-out
  std::uint64_t players_ended = 0;
};
Counters counters();

}  // namespace testing
}  // namespace rt::sound
