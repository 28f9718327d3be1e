// SPDX-License-Identifier: GPL-3.0-or-later
// The block codecs by name, for the block fuzzers and their seed generator:
// every registered block type, named in lower case with underscores
// ("EditBox": "edit_box").
#pragma once

#include <cctype>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/format/blocks/block_types.h"

namespace rt::format::fuzzing {

inline std::string codec_name(std::string_view english) {
  std::string name;
  for (const char c : english) {
    const auto letter = static_cast<unsigned char>(c);
    if (std::isupper(letter) && !name.empty()) name += '_';
    name += static_cast<char>(std::tolower(letter));
  }
  return name;
}

// Calls visit(name, parse, write) for every block codec, in a fixed order.
template <typename Visit>
void for_each_block_codec(Visit&& visit) {
  AllBlockTypes::for_each([&]<class Block>() {
    visit(codec_name(BlockType<Block>::kNames.english), parse_block<Block>, write_block<Block>);
  });
}

inline constexpr int kBlockCodecCount = static_cast<int>(AllBlockTypes::kCount);

}  // namespace rt::format::fuzzing
