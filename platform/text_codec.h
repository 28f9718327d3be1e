// SPDX-License-Identifier: GPL-3.0-or-later
// The operating system's conversion between GBK (code page 936) and UTF-8, in
// steps: each call converts from the start of its input into the room it is
// given, and says why it stopped. What to do with text that does not convert
// (refuse it, replace a character) is the caller's rule; the platform only
// knows which characters exist on either side.
//
// Both encodings carry no state from one character to the next, so every call
// stands on its own. The functions may be called from any thread.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace platform {

struct TextCodecStep {
  enum class Stop {
    done,         // all of the input is converted
    output_full,  // the next character needs more room than is left
    bad_input,    // the input's next bytes are no valid character of its
                  // encoding, stand for one the other encoding lacks, or end
                  // inside one
  };
  std::size_t read = 0;     // input bytes converted (whole characters only)
  std::size_t written = 0;  // output bytes written
  Stop stop = Stop::done;
};

TextCodecStep gbk_to_utf8(std::string_view gbk, std::span<char> utf8);
TextCodecStep utf8_to_gbk(std::string_view utf8, std::span<char> gbk);

}  // namespace platform
