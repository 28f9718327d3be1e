// SPDX-License-Identifier: GPL-3.0-or-later
// GBK (code page 936) <-> UTF-8. Texts are UTF-8 inside the program; GBK
// exists only in stored bytes (the window-template segment, fonts) and at the
// ANSI interfaces.
//
// The strict forms refuse anything that is not a valid, representable text; the
// template reader and writer use them, so a broken name is a template error.
// The lenient forms are for outside text (what a user typed or pasted, bytes
// that came from elsewhere) and never fail; their replacement policy is stated
// at each function.
//
// The characters on either side are the operating system's (platform/
// text_codec.h); the rules for text that does not convert are these. Safe to
// call from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rt {

// The GBK bytes as UTF-8, or nothing when they are not valid GBK.
std::optional<std::string> gbk_to_utf8(std::span<const std::uint8_t> gbk);
std::optional<std::string> gbk_to_utf8(std::string_view gbk);

// The UTF-8 text as GBK bytes, or nothing when it is not valid UTF-8 or holds
// a character GBK does not have.
std::optional<std::string> utf8_to_gbk(std::string_view utf8);

// Every byte that does not begin a valid GBK character becomes U+FFFD, and the
// conversion goes on with the next byte.
std::string gbk_to_utf8_lenient(std::span<const std::uint8_t> gbk);

// A character GBK does not have, and every byte of an invalid UTF-8 sequence,
// becomes `replacement` (one byte); everything else converts exactly.
std::string utf8_to_gbk_lenient(std::string_view utf8, char replacement = '?');

}  // namespace rt
