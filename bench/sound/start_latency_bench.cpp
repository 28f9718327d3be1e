// SPDX-License-Identifier: GPL-3.0-or-later
// Sound start latency: from play_sound to the first sound in OpenAL's output.
//
// OpenAL's "wave" backend mixes in periods of period_size frames, in real
// time: each period is mixed and written once its time has passed. Right
// before the sound is asked for, the device clock (ALC_SOFT_device_clock)
// says how many frames are mixed already, W. The first sound then lands in
// the period starting at frame n (found in the written file). Had the sound
// been ready at once, it would be in the period starting at W, mixed at most
// one period later. Each period further is one period of delay, so the
// latency is (n - W) / frequency plus the wait for the next mix, which over
// starts spread evenly across a period is half a period on average:
//   latency = (n - W) / frequency + period / 2.
// OpenAL itself costs up to one period, so the target is one period plus 5 ms.
//
// The floor is the same measurement for bare OpenAL: a buffer made
// beforehand and a single alSourcePlay, the least any player could do.
//
// Both run on a device that is mixing: the measurement holds the device for
// its whole length. Left to itself the shared device pauses while no player
// uses it, and a source on a paused device never ends (the bare floor waited
// for it without end); OpenAL's wave writer also writes the samples after a
// resume over its file's header.
// Read latency_ms beside floor_ms and period_ms.

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "runtime/api.h"
#include "runtime/sound/openal/audio_device.h"
#include "runtime/sound/sound.h"
#include "tests/sound/clip_builder.h"
#include "tests/sound/wave_output.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kRate = 44100;
constexpr sound_test::OutputSettings kOutput{kRate, 1024};

// A click that is loud from its first sample: a square wave.
sound_test::Bytes click_samples() {
  sound_test::Bytes pcm;
  for (int i = 0; i < kRate * 30 / 1000; ++i) {
    const std::int16_t v = (i / 22) % 2 ? -16000 : 16000;
    pcm.push_back(static_cast<std::uint8_t>(v & 0xFF));
    pcm.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  }
  return pcm;
}

// Every wait of a measurement has a bound. A poll that passes its bound says
// what it waited for and the measurement fails (SkipWithError). A call into
// OpenAL can itself block (closing a device joins its mixer thread, which has
// been seen stuck on a semaphore under load): each measurement runs under a
// watch that, past its own bound, names the step it was in and ends the
// benchmark with status 1, since a stuck OpenAL thread cannot be freed.
class StepWatch {
 public:
  explicit StepWatch(std::chrono::seconds limit) : limit_(limit), thread_([this] { watch(); }) {}
  ~StepWatch() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_one();
    thread_.join();
  }
  StepWatch(const StepWatch&) = delete;
  StepWatch& operator=(const StepWatch&) = delete;

  // Names the step from here on; its bound starts anew.
  void step(const char* what) {
    {
      std::lock_guard lock(mutex_);
      what_ = what;
      ++steps_;
    }
    changed_.notify_one();
  }

 private:
  void watch() {
    std::unique_lock lock(mutex_);
    while (!done_) {
      const auto steps = steps_;
      if (!changed_.wait_for(lock, limit_, [&] { return done_ || steps_ != steps; })) {
        std::fprintf(stderr, "sound_start_latency_bench: still waiting after %lld s for %s; giving up\n",
                     static_cast<long long>(limit_.count()), what_.c_str());
        std::fflush(stderr);
        std::_Exit(1);
      }
    }
  }

  const std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string what_ = "the measurement to start";
  unsigned steps_ = 0;
  bool done_ = false;
  std::thread thread_;
};

// What a poll waited for when it passed its bound; empty while none has.
std::string gave_up_waiting_for;

// Calls `done` every 2 ms until it is true; false (with what it waited for
// noted) once `limit` has passed.
template <typename Done>
bool poll_until(Done done, std::chrono::milliseconds limit, const char* what) {
  const auto deadline = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > deadline) {
      gave_up_waiting_for = what;
      return false;
    }
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// Frames the shared device has mixed so far.
std::int64_t frames_mixed() {
  static const auto get_clock =
      reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(nullptr, "alcGetInteger64vSOFT"));
  ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
  ALCint64SOFT nanoseconds = 0;
  if (get_clock && device) get_clock(device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
  return static_cast<std::int64_t>(static_cast<double>(nanoseconds) * kRate / 1e9 + 0.5);
}

// Opens the device, waits `offset` (so starts fall at every point of a
// period), starts the sound and gives the latency in seconds; -1 when there
// is no sound in the output or a wait passed its bound.
template <typename Prepare, typename Start, typename Finish>
double measure_once(std::chrono::microseconds offset, Prepare prepare, Start start, Finish finish) {
  StepWatch watch(std::chrono::seconds(60));
  watch.step("OpenAL to open the sound device");
  std::optional<rt::sound::DeviceUse> device;
  device.emplace();
  if (!device->usable()) return -1;
  watch.step("OpenAL to take the clip");
  prepare();
  std::this_thread::sleep_for(offset);
  const std::int64_t mixed = frames_mixed();
  watch.step("the sound to start");
  const bool started = start();
  watch.step("the sound to end");
  const bool finished = started && finish();
  watch.step("OpenAL to close the sound device and complete its output file");
  device.reset();
  const sound_test::Recording rec = sound_test::finish_recording("latency");
  if (!finished) return -1;
  const std::size_t first = rec.first_sound_frame(0.05f);
  if (first >= rec.mono.size()) return -1;
  const double period = static_cast<double>(kOutput.period_size) / kRate;
  return static_cast<double>(static_cast<std::int64_t>(first) - mixed) / kRate + period / 2;
}

// The player's own share, finer than a period: from play_sound until its
// feeder thread has queued the first buffer and started the source.
double player_start_seconds = 0;

double play_sound_latency(std::chrono::microseconds offset, const sound_test::Bytes& clip) {
  const rt::Value value = rt::Value::byte_set(rt::ByteBlock::copy_of(clip));
  return measure_once(
      offset, [] {},
      [&] {
        const auto started_before = rt::sound::testing::counters().sources_started;
        const auto asked = Clock::now();
        const auto deadline = asked + 10s;
        rt::play_sound(value, false);
        // A tight wait, finer than a period; bounded like every other.
        while (rt::sound::testing::counters().sources_started == started_before) {
          if (Clock::now() > deadline) {
            gave_up_waiting_for = "play_sound's feeder to start its source (10 s)";
            return false;
          }
          std::this_thread::yield();
        }
        player_start_seconds = std::chrono::duration<double>(Clock::now() - asked).count();
        return true;
      },
      [] {
        if (rt::sound::testing::wait_until_all_players_end(10s)) return true;
        gave_up_waiting_for = "play_sound's player to end (10 s)";
        return false;
      });
}

double bare_openal_latency(std::chrono::microseconds offset, const sound_test::Bytes& pcm) {
  ALuint source = 0, buffer = 0;
  return measure_once(
      offset,
      [&] {
        alGenSources(1, &source);
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size()), kRate);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
      },
      [&] {
        alSourcePlay(source);
        return true;
      },
      [&] {
        // The click lasts 30 ms; a source still playing after 10 s is stuck.
        const bool stopped = poll_until(
            [&] {
              ALint state = AL_PLAYING;
              alGetSourcei(source, AL_SOURCE_STATE, &state);
              return state != AL_PLAYING && state != AL_INITIAL;
            },
            10s, "the bare OpenAL source to stop playing its 30 ms click (10 s)");
        if (!stopped) alSourceStop(source);
        alDeleteSources(1, &source);
        alDeleteBuffers(1, &buffer);
        return stopped;
      });
}

void BM_SoundStartLatency(benchmark::State& state) {
  sound_test::use_wave_output(kOutput);
  const sound_test::Bytes pcm = click_samples();
  const sound_test::Bytes clip =
      sound_test::riff_wave({{"fmt ", sound_test::pcm_format(1, kRate, 16)}, {"data", pcm}});
  const double period_s = static_cast<double>(kOutput.period_size) / kRate;
  double latency_sum = 0, floor_sum = 0, worst = 0, player_start_sum = 0, player_start_worst = 0;
  int runs = 0;
  for (auto _ : state) {
    // Spread the moments of starting over a whole period.
    const auto offset = std::chrono::microseconds(
        static_cast<long>(period_s * 1e6 * static_cast<double>(runs % 7) / 7.0) + 5000);
    const double floor = bare_openal_latency(offset, pcm);
    const double latency = play_sound_latency(offset, clip);
    if (latency < 0 || floor < 0) {
      const std::string error = gave_up_waiting_for.empty()
                                    ? std::string("no sound in the output")
                                    : "still waiting for " + gave_up_waiting_for;
      state.SkipWithError(error.c_str());
      break;
    }
    state.SetIterationTime(latency);
    latency_sum += latency;
    floor_sum += floor;
    worst = std::max(worst, latency);
    player_start_sum += player_start_seconds;
    player_start_worst = std::max(player_start_worst, player_start_seconds);
    ++runs;
  }
  if (runs == 0) return;
  const double mean = latency_sum / runs;
  state.counters["latency_ms"] = mean * 1e3;
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["floor_ms"] = floor_sum / runs * 1e3;
  state.counters["ratio_to_floor"] = mean / (floor_sum / runs);
  state.counters["player_start_ms"] = player_start_sum / runs * 1e3;
  state.counters["player_start_worst_ms"] = player_start_worst * 1e3;
  state.counters["period_ms"] = period_s * 1e3;
  state.counters["target_ms"] = period_s * 1e3 + 5;
  state.counters["within_target"] = worst <= period_s + 0.005 ? 1 : 0;
}
BENCHMARK(BM_SoundStartLatency)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
