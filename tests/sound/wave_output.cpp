// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sound/wave_output.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <numbers>
#include <stdexcept>

#include "runtime/sound/riff.h"
#include "runtime/sound/sound.h"

namespace sound_test {
namespace {

namespace fs = std::filesystem;

// The process's output folder goes when the process ends, unless
// TRAINER_KEEP_SOUND_OUTPUT is set (to listen to a failing test's output).
struct Setup {
  fs::path folder;
  fs::path output;
  OutputSettings settings;
  // Runs when the function-local static is destroyed at process exit. remove_all reports its
  // errors into `ignored` instead of throwing.
  ~Setup() {
    std::error_code ignored;
    if (!folder.empty() && !std::getenv("TRAINER_KEEP_SOUND_OUTPUT")) fs::remove_all(folder, ignored);
  }
};

// The Setup is made on first use and lives until the process ends.
Setup& setup() {
  static Setup s;
  return s;
}

// Reads a little-endian signed 16-bit value; the int16_t cast restores the sign. Example: bytes
// 0xFF, 0xFF give -1.
int read16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int16_t>(b[at] | b[at + 1] << 8);
}

int read32(std::span<const std::uint8_t> b, std::size_t at) {
  // The top byte is widened to uint32 before the 24-bit shift, so a byte of 0x80 or more does not
  // shift into int's sign bit.
  return static_cast<int>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24);
}

}  // namespace

void use_wave_output(const OutputSettings& settings) {
  static std::once_flag once;
  // call_once means only the first call's settings are used; later calls change nothing.
  std::call_once(once, [&] {
    Setup& s = setup();
    s.settings = settings;
    // mkdtemp replaces the XXXXXX in place, so afterwards pattern holds the new folder's name.
    std::string pattern = (fs::temp_directory_path() / "trainer-sound-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the sound output");
    s.folder = pattern;
    s.output = s.folder / "output.wav";
    const fs::path conf = s.folder / "alsoft.conf";
    std::ofstream(conf) << "[general]\n"
                        << "frequency = " << settings.frequency << "\n"
                        << "period_size = " << settings.period_size << "\n"
                        << "channels = stereo\n"
                        << "sample-type = int16\n"
                        << "dither = false\n"
                        << "output-limiter = false\n"
                        << "hrtf = false\n"
                        << "[wave]\n"
                        << "file = " << s.output.string() << "\n";
    // The third argument 1 overwrites any values already in the environment. These must be set
    // before OpenAL first opens a device.
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_LOGLEVEL", "0", 1);
  });
}

const OutputSettings& output_settings() { return setup().settings; }

Recording finish_recording(const std::string& name) {
  // Closing the device makes the writer complete the file before it is read.
  rt::sound::close_device();
  Setup& s = setup();
  Recording rec;
  if (!fs::exists(s.output)) return rec;  // nothing was ever opened
  const fs::path kept = s.folder / (name + ".wav");
  // After the rename output.wav no longer exists, so the next device opening writes a fresh file
  // while this recording is kept under its own name.
  fs::rename(s.output, kept);
  std::ifstream in(kept, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const auto chunks = rt::sound::walk_wave_chunks(bytes);
  if (!chunks || chunks->format.size() < 16) return rec;
  rec.channels = read16(chunks->format, 2);
  rec.rate = read32(chunks->format, 4);
  // Only 16-bit samples are decoded, using the bits-per-sample field at byte 14 of the format
  // chunk.
  if (read16(chunks->format, 14) != 16 || rec.channels < 1) throw std::runtime_error("unexpected output format");
  const auto samples = chunks->samples;
  // A frame is two bytes per channel, so stereo takes 4 bytes per frame. A trailing partial frame
  // is dropped.
  const std::size_t frames = samples.size() / (2 * rec.channels);
  rec.mono.resize(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < rec.channels; ++c) sum += static_cast<float>(read16(samples, (f * rec.channels + c) * 2));
    // The channels are averaged to full scale 1.0. Example: two channels at 16384 give 32768 /
    // (32768 × 2) = 0.5.
    rec.mono[f] = sum / (32768.0f * rec.channels);
  }
  return rec;
}

// Goertzel filter: the recurrence s0 = x + coeff·s1 − s2 runs over the stretch, and the power
// comes from the last two states. Scaling by 2/count brings a sine of amplitude A near A. A
// stretch that is empty or runs past the end gives 0.
double Recording::tone_amplitude(double frequency, std::size_t first, std::size_t count) const {
  if (first + count > mono.size() || count == 0) return 0.0;
  const double coeff = 2 * std::cos(2 * std::numbers::pi * frequency / rate);
  double s1 = 0, s2 = 0;
  for (std::size_t i = first; i < first + count; ++i) {
    const double s0 = mono[i] + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
  // Rounding can make the power slightly negative; max keeps the square root defined.
  return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(count);
}

std::vector<bool> Recording::tone_windows(double frequency, std::size_t window, double level) const {
  std::vector<bool> present;
  // `window &&` stops a zero window (rate below 100) from looping forever. A trailing partial
  // window is skipped.
  for (std::size_t at = 0; window && at + window <= mono.size(); at += window) {
    present.push_back(tone_amplitude(frequency, at, window) > level);
  }
  return present;
}

double Recording::seconds_of_tone(double frequency) const {
  const auto windows = tone_windows(frequency, window_frames());
  // Each window is rate/100 frames, which is 10 ms. Example: 37 windows holding the tone give 0.37
  // s.
  return static_cast<double>(std::count(windows.begin(), windows.end(), true)) / 100.0;
}

int Recording::bursts_of_tone(double frequency) const {
  int bursts = 0;
  bool previous = false;
  for (bool present : tone_windows(frequency, window_frames())) {
    // A burst is counted at each change from absent to present. Example: absent, present, present,
    // absent, present gives 2.
    if (present && !previous) ++bursts;
    previous = present;
  }
  return bursts;
}

std::size_t Recording::first_sound_frame(float level) const {
  for (std::size_t i = 0; i < mono.size(); ++i) {
    if (std::fabs(mono[i]) > level) return i;
  }
  return mono.size();
}

std::size_t Recording::end_of_sound_frame(float level) const {
  // Scans backwards and returns one past the loudest-enough frame found; a silent recording gives
  // 0.
  for (std::size_t i = mono.size(); i > 0; --i) {
    if (std::fabs(mono[i - 1]) > level) return i;
  }
  return 0;
}

}  // namespace sound_test
