// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/game_text.h"

namespace trainer {

int compare_texts(const char* first, const char* second) {
  const auto* a = reinterpret_cast<const unsigned char*>(first != nullptr ? first : "");
  const auto* b = reinterpret_cast<const unsigned char*>(second != nullptr ? second : "");
  while (*a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  return static_cast<int>(*a) - static_cast<int>(*b);
}

std::string to_lower_ascii(std::string_view text) {
  std::string lowered(text);
  for (std::size_t i = 0; i < lowered.size(); ++i) {
    const auto byte = static_cast<unsigned char>(lowered[i]);
    if (byte >= 0x80) {
      ++i;  // the trail byte of a double-byte character may look like a letter
    } else if (byte >= 'A' && byte <= 'Z') {
      lowered[i] = static_cast<char>(byte - 'A' + 'a');
    }
  }
  return lowered;
}

}  // namespace trainer
