// SPDX-License-Identifier: GPL-3.0-or-later
// GBK <-> UTF-8 through Windows' own tables: code page 936 (GBK, with 0x80 for
// the euro sign) and CP_UTF8, character by character, so that a step ends
// exactly before the first character that does not convert. The system's
// conversions replace such characters silently (or with a "best fit"), so
// every character is converted on its own with the checks switched on.
//
// GBK here is the one the program knows on every system: code page 936 maps
// its user-defined areas and the single byte 0xFF into Unicode's Private Use
// Area, where they stand for nothing agreed; those are no characters, in
// either direction.
#include <windows.h>

#include <cstring>

#include "platform/text_codec.h"

namespace platform {
namespace {

constexpr UINT kGbk = 936;

bool private_use(WCHAR c) { return c >= 0xE000 && c <= 0xF8FF; }

using Stop = TextCodecStep::Stop;

// Appends `bytes` to the output when they fit.
bool put(std::span<char> out, TextCodecStep& step, const char* bytes, int count) {
  if (static_cast<std::size_t>(count) > out.size() - step.written) return false;
  std::memcpy(out.data() + step.written, bytes, static_cast<std::size_t>(count));
  step.written += static_cast<std::size_t>(count);
  return true;
}

// The length of the UTF-8 sequence at the start of `text` when it is one
// valid character (no overlong form, no surrogate, nothing past U+10FFFF),
// else 0. Checked here rather than left to MultiByteToWideChar, so that the
// same sequences are refused on every system the program runs on.
std::size_t utf8_character_length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < n) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  return n;
}

}  // namespace

TextCodecStep gbk_to_utf8(std::string_view gbk, std::span<char> utf8) {
  TextCodecStep step;
  while (step.read < gbk.size()) {
    const char* character = gbk.data() + step.read;
    const int length = IsDBCSLeadByteEx(kGbk, static_cast<BYTE>(*character)) ? 2 : 1;
    if (static_cast<std::size_t>(length) > gbk.size() - step.read) {
      step.stop = Stop::bad_input;  // the text ends inside a character
      return step;
    }
    WCHAR wide[2];
    const int wide_length = MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, character, length, wide, 2);
    // Only a character that converts back to the same bytes counts, so that
    // no default or look-alike character stands in for a code the table
    // does not have.
    char again[2];
    BOOL defaulted = FALSE;
    const int again_length =
        wide_length > 0 ? WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, wide, wide_length, again, 2, nullptr,
                                              &defaulted)
                        : 0;
    if (wide_length <= 0 || private_use(wide[0]) || defaulted || again_length != length ||
        std::memcmp(again, character, static_cast<std::size_t>(length)) != 0) {
      step.stop = Stop::bad_input;
      return step;
    }
    char bytes[8];
    const int byte_count = WideCharToMultiByte(CP_UTF8, 0, wide, wide_length, bytes, sizeof bytes, nullptr, nullptr);
    if (byte_count <= 0) {
      step.stop = Stop::bad_input;
      return step;
    }
    if (!put(utf8, step, bytes, byte_count)) {
      step.stop = Stop::output_full;
      return step;
    }
    step.read += static_cast<std::size_t>(length);
  }
  return step;
}

TextCodecStep utf8_to_gbk(std::string_view utf8, std::span<char> gbk) {
  TextCodecStep step;
  while (step.read < utf8.size()) {
    const std::string_view rest = utf8.substr(step.read);
    const std::size_t length = utf8_character_length(rest);
    WCHAR wide[2];
    const int wide_length =
        length > 0 ? MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, rest.data(), static_cast<int>(length), wide, 2)
                   : 0;
    char bytes[2];
    BOOL defaulted = FALSE;
    const int byte_count =
        wide_length > 0
            ? WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, wide, wide_length, bytes, sizeof bytes, nullptr, &defaulted)
            : 0;
    if (byte_count <= 0 || defaulted || private_use(wide[0])) {
      step.stop = Stop::bad_input;  // broken UTF-8, or a character GBK does not have
      return step;
    }
    if (!put(gbk, step, bytes, byte_count)) {
      step.stop = Stop::output_full;
      return step;
    }
    step.read += length;
  }
  return step;
}

}  // namespace platform
