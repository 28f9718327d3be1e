// SPDX-License-Identifier: GPL-3.0-or-later
// Byte-wise text rules of the process search.
#pragma once

#include <string>
#include <string_view>

namespace trainer {

// Compares two zero-terminated texts byte by byte as unsigned bytes; a missing
// text (nullptr) equals the empty text. Negative, 0 or positive.
int compare_texts(const char* first, const char* second);

// Lower-cases the ASCII letters A to Z only. A byte of 0x80 or above starts a
// double-byte (GBK) character, whose second byte is passed over unchanged.
std::string to_lower_ascii(std::string_view text);

}  // namespace trainer
