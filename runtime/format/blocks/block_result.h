// SPDX-License-Identifier: GPL-3.0-or-later
// What parsing a control type's stored block gives. Each block starts with a
// 32-bit version; a version above the highest a type knows is refused (the
// control is not created), a block that ends before its fields do is
// malformed. An empty block is read as the type's defaults. Every
// parse_*_block takes a Keep: whether the byte fields of the block it gives
// are copies or views of the bytes it read.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "runtime/format/byte_reader.h"
#include "runtime/format/byte_writer.h"

namespace rt::format {

enum class BlockOutcome { kRead, kRefused, kMalformed };

template <typename Block>
struct BlockResult {
  BlockOutcome outcome = BlockOutcome::kRead;
  Block block{};        // the fields read; defaults unless outcome is kRead
  std::string problem;  // why it was refused or could not be read

  bool ok() const { return outcome == BlockOutcome::kRead; }
};

// Runs `read(reader, block)` over a non-empty block after checking its version
// against `highest` (no highest: every version is read). The version is read
// into block.version before `read` runs. `keep` says whether the block's byte
// fields are copies or views of `bytes`.
template <typename Block, typename Read>
BlockResult<Block> parse_versioned_block(std::span<const std::uint8_t> bytes,
                                         std::optional<std::uint32_t> highest, Read&& read,
                                         Keep keep = Keep::copies) {
  BlockResult<Block> result;
  if (bytes.empty()) return result;
  try {
    ByteReader r(bytes, 0, keep);
    Block block;
    block.version = r.u32("block version");
    if (highest && block.version > *highest) {
      result.outcome = BlockOutcome::kRefused;
      result.problem = "block version " + std::to_string(block.version) + " is above the highest known, " +
                       std::to_string(*highest);
      return result;
    }
    read(r, block);
    result.block = std::move(block);
  } catch (const FormatError& e) {
    result.outcome = BlockOutcome::kMalformed;
    result.problem = e.what;
  }
  return result;
}

}  // namespace rt::format
