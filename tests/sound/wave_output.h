// SPDX-License-Identifier: GPL-3.0-or-later
// OpenAL's file writer as the sound device of a test process.
//
// The first use points OpenAL at its "wave" backend (ALSOFT_DRIVERS) and at a
// configuration file of this process's own (ALSOFT_CONF) that names the output
// file, so every test process (CTest runs one test per process) writes its own
// file. The writer works in real time and completes the file when the device
// closes, so a recording is taken by closing the device.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sound_test {

struct Recording {
  int rate = 0;
  int channels = 0;
  std::vector<float> mono;  // the channels averaged, full scale 1.0

  double seconds() const { return rate ? static_cast<double>(mono.size()) / rate : 0.0; }
  // Amplitude of a tone in a stretch of the recording (Goertzel filter).
  double tone_amplitude(double frequency, std::size_t first, std::size_t count) const;
  // Per window of `window` frames: is the tone there above `level`?
  std::vector<bool> tone_windows(double frequency, std::size_t window, double level = 0.05) const;
  // Seconds during which the tone is heard (windows of 10 ms).
  double seconds_of_tone(double frequency) const;
  // Separate stretches of the tone (bursts), in windows of 10 ms.
  int bursts_of_tone(double frequency) const;
  // First frame louder than `level`, or the recording's length.
  std::size_t first_sound_frame(float level = 0.002f) const;
  // One past the last frame louder than `level`, or 0.
  std::size_t end_of_sound_frame(float level = 0.002f) const;
  std::size_t window_frames() const { return static_cast<std::size_t>(rate / 100); }
};

struct OutputSettings {
  int frequency = 44100;
  int period_size = 512;
};

// Sets up the process's OpenAL configuration once (later calls keep the first
// settings). Must run before anything opens the sound device.
void use_wave_output(const OutputSettings& settings = {});
const OutputSettings& output_settings();

// Stops every player, closes the device and reads what was written since the
// device was opened. The file is kept under `name` in the process's folder.
Recording finish_recording(const std::string& name);

}  // namespace sound_test
