// SPDX-License-Identifier: GPL-3.0-or-later
// The window-template segment the build writes is compared byte for byte with a
// copy stored beside this test. Reorganising the code that describes and writes
// the windows must not change what the runtime reads; a change that means to
// alter the windows replaces the stored copy in the same commit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "ui/windows/window_template_segment.h"

namespace {

std::vector<std::uint8_t> reference_segment() {
  std::ifstream in(TRAINER_REFERENCE_SEGMENT, std::ios::binary);
  EXPECT_TRUE(in) << "cannot open " << TRAINER_REFERENCE_SEGMENT;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReferenceSegment, TheBuiltSegmentIsTheStoredOneByteForByte) {
  const std::vector<std::uint8_t> reference = reference_segment();
  const std::span<const std::uint8_t> built = ui::window_template_segment();
  ASSERT_FALSE(reference.empty());
  const std::size_t common = std::min(reference.size(), built.size());
  std::size_t first_difference = common;
  for (std::size_t i = 0; i < common; ++i) {
    if (reference[i] != built[i]) {
      first_difference = i;
      break;
    }
  }
  EXPECT_EQ(first_difference, common) << "the segments first differ at byte " << first_difference;
  EXPECT_EQ(built.size(), reference.size());
}

}  // namespace
