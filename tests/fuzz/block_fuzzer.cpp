// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes one block parser (or all of them, picked by the first byte): a
// parse never reads outside its input, and a block that reads back is written
// to bytes that read back to the same fields and write to the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>

#include "tests/fuzz/block_list.h"

namespace {

using namespace rt::format;

template <typename Parse, typename Write>
void check(std::span<const std::uint8_t> bytes, Parse parse, Write write) {
  // Read both ways: views of the input (which outlives this call) and copies
  // must give the same block.
  const auto result = parse(bytes, Keep::views);
  const auto copied = parse(bytes, Keep::copies);
  if (result.outcome != copied.outcome || !(result.block == copied.block)) std::abort();
  if (!result.ok()) return;
  std::vector<std::uint8_t> written;
  try {
    written = write(result.block);
  } catch (const FormatError&) {
    std::abort();  // whatever was read must be writable again
  }
  const auto again = parse(written, Keep::copies);
  if (!again.ok() || !(again.block == result.block)) std::abort();
  if (write(again.block) != written) std::abort();
}

// FUZZ_BLOCK names the codec, or is "all".
constexpr std::string_view kOnly = std::string_view(FUZZ_BLOCK) == "all" ? "" : FUZZ_BLOCK;

}  // namespace

// A fuzzer built for a name no block type has stops at once instead of
// fuzzing nothing.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bool known = kOnly.empty();
  fuzzing::for_each_block_codec([&](std::string_view name, auto, auto) { known = known || name == kOnly; });
  if (!known) {
    std::fprintf(stderr, "no block codec is named %s\n", FUZZ_BLOCK);
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  int wanted = -1;
  if (kOnly.empty()) {
    // All codecs: the first byte picks one, the rest is its block.
    if (bytes.empty()) return 0;
    wanted = bytes[0] % fuzzing::kBlockCodecCount;
    bytes = bytes.subspan(1);
  }
  int index = 0;
  fuzzing::for_each_block_codec([&](std::string_view name, auto parse, auto write) {
    if (kOnly.empty() ? index == wanted : name == kOnly) check(bytes, parse, write);
    ++index;
  });
  return 0;
}
