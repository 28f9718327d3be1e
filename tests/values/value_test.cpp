// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/values/allocation.h"
#include "runtime/values/value.h"
#include "tests/support/exit_status.h"

namespace rt {
namespace {

// type_size is the byte width of the six numeric kinds. It is 0 for the kinds whose values are not
// stored as a fixed-width number.
TEST(Values, TypeSizes) {
  const struct {
    std::uint32_t code;
    int size;
  } cases[] = {
      {type_code::kByte, 1},     {type_code::kShort, 2},    {type_code::kInt, 4},
      {type_code::kLong, 8},     {type_code::kFloat, 4},    {type_code::kDouble, 8},
      {type_code::kLogical, 0},  {type_code::kDateTime, 0}, {type_code::kText, 0},
      {type_code::kByteSet, 0},  {type_code::kRoutineAddress, 0}, {type_code::kByteArray, 0},
      {type_code::kControlRef, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(type_size(c.code), c.size) << std::hex << c.code;
}

// A block made with ByteBlock::constant keeps pointing at the caller's bytes. Even a copied Value
// reads kClip itself, so such bytes must outlive every value that sees them.
TEST(Values, ConstantsAreSeenInPlaceNeverCopied) {
  static const std::uint8_t kClip[] = {'R', 'I', 'F', 'F', 1, 2, 3};
  const Value clip = Value::byte_set(ByteBlock::constant(kClip));
  const Value copy = clip;  // NOLINT: copying is the point
  EXPECT_TRUE(copy.as_byte_set().is_constant());
  EXPECT_EQ(copy.as_byte_set().bytes().data(), kClip);
  EXPECT_EQ(copy.as_byte_set().size(), sizeof kClip);
}

// copy_of copies the source once, so a later change to source[0] is not seen. Copying a ByteBlock
// afterwards shares the same bytes rather than copying them again.
TEST(Values, OwnedBlocksAreCopiedOnceAndSharedAfterwards) {
  std::vector<std::uint8_t> source = {1, 2, 3};
  const ByteBlock owned = ByteBlock::copy_of(source);
  source[0] = 9;  // the block does not follow its source
  EXPECT_FALSE(owned.is_constant());
  EXPECT_EQ(owned.bytes()[0], 1);
  const ByteBlock shared = owned;
  EXPECT_EQ(shared.bytes().data(), owned.bytes().data());
  // An empty byte-set is the same value however it was made.
  EXPECT_TRUE(ByteBlock::take({}).empty());
  // An empty constant is not reported as constant, so every empty byte-set looks the same,
  // whichever factory made it.
  EXPECT_FALSE(ByteBlock::constant({}).is_constant());
}

// An accessor for a different kind returns an empty text, byte-set or array, or 0, except that a
// numeric value reads as_double by conversion (5 gives 5.0). The -1e300 case shows that an
// out-of-range conversion to int64 gives INT64_MIN.
TEST(Values, AccessorsOfAnotherKindReadAsEmpty) {
  const Value number = Value::integer(5);
  EXPECT_EQ(number.as_text(), "");
  EXPECT_TRUE(number.as_byte_set().empty());
  EXPECT_TRUE(number.as_array().elements.empty());
  EXPECT_EQ(number.as_double(), 5.0);
  EXPECT_EQ(Value::text("7").as_int64(), 0);
  EXPECT_TRUE(Value().is_missing());
  EXPECT_FALSE(Value::control({}).is_missing());
  EXPECT_EQ(Value::control({1, 2, 0x10001}).as_control(), (ControlRef{1, 2, 0x10001}));
  EXPECT_EQ(Value::array(type_code::kByte, {}).type(), type_code::kByteArray);
  EXPECT_EQ(Value::real(-1e300).as_int64(), INT64_MIN);  // defined, not UB
}

// The failure text quotes the requested size in decimal. Asking for SIZE_MAX must end the process
// with the exit status for exit(-1) and that text.
TEST(Values, AllocationFailureIsTheRuntimeFatalError) {
  EXPECT_EQ(allocation_failure_text(1192), "分配 1192 字节内存失败!");
  EXPECT_EXIT(allocate_bytes(SIZE_MAX), ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne),
              "分配 18446744073709551615 字节内存失败!");
}

}  // namespace
}  // namespace rt
