// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "runtime/format/segment.h"
#include "runtime/unit_types.h"
#include "tests/format/sample_segment.h"
#include "tests/format/stored_bytes.h"

namespace rt::format {
namespace {

using testing::StoredBytes;

// One window with its window unit and one edit box, written out by hand from
// the stored layout. "编辑框1" is B1E0 BCAD BFF2 31 in GBK.
StoredBytes tiny_segment_bytes() {
  StoredBytes s;
  // An array size of 8 covers one window entry of two words, the window id and its object slot.
  // The mutations use 12 and 16 as a non-multiple and as room for a second window.
  s.u32(8, "array size").u32(0x52000001, "window id").u32(0xDEADBEEF, "object slot");
  s.u32(0, "reserved").u32(0x19000003, "class value");
  s.u32(0, "window name").u32(0, "window comment");
  // The list size is written as 0 and patched at the end, once the total length of the records is
  // known.
  s.u32(2, "control count").u32(0, "list size");
  s.u32(0x06000000, "id 0").u32(0x16000004, "id 1");
  // Offset 1 is patched once the second record's position is known. Offset 0 stays 0, and a
  // mutation checks that any other value is refused.
  s.u32(0, "offset 0").u32(0, "offset 1");
  // Offsets count from here, the first record's length word, as the value stored for offset 1
  // shows.
  const std::size_t records_start = s.size();

  // The window unit: no name, no children, no events, an empty type block.
  s.u32(0, "length 0");
  // Each record length leaves out its own length word; it counts from `start`, just after that
  // word.
  std::size_t start = s.size();
  s.u32(unit_type_code::kWindow).zeros(20).raw(std::string_view("\0\0", 2)).u32(0);
  s.u32(50).u32(50).u32(429).u32(404).u32(0).u32(0).u32(0);
  s.u32(4).u32(0).raw(std::string_view("\0", 1)).u32(0).u32(1).u32(0).u32(0).zeros(20);
  s.put_u32(s.at("length 0"), static_cast<std::uint32_t>(s.size() - start));

  s.u32(0, "length 1");
  start = s.size();
  // The mark stores a value, not a byte position; it is the second record's offset, written into
  // the offset table below.
  s.marks["offset 1 value"] = s.at("length 1") - records_start;
  s.u32(unit_type_code::kEditBox, "unit type").zeros(20);
  s.raw("\xB1\xE0\xBC\xAD\xBF\xF2" "1", "control name").raw(std::string_view("\0", 1));
  s.raw(std::string_view("\0", 1), "control comment").u32(0);
  s.u32(59).u32(67).u32(48).u32(20).u32(0);
  s.u32(0x16000009, "parent").u32(1, "child count").u32(0x1600000A);
  s.u32(4, "pointer length").u32(0x7F89);
  // A flags value of 5 is what tiny_segment sets as kFlagVisible | kFlagTabStop.
  s.raw(std::string_view("\0", 1), "tag").u32(0).u32(5, "flags").u32(0);
  // One event binding: event 0 with routine 0xFFFFFFFF, which tiny_segment gives as kNoRoutine.
  s.u32(1, "event count").u32(0).u32(0xFFFFFFFF);
  s.zeros(20);
  // These 8 bytes are tiny_segment's type_block, {2,0,0,0,0x2A,0,0,0}. The window unit's record
  // ends after its 20 zeros with no type-block bytes.
  s.u32(2, "type block").u32(42);
  s.put_u32(s.at("length 1"), static_cast<std::uint32_t>(s.size() - start));

  s.put_u32(s.at("offset 1"), static_cast<std::uint32_t>(s.at("offset 1 value")));
  // The list size runs from the first id to the end of the last record, so it also covers the id
  // and offset tables.
  s.put_u32(s.at("list size"), static_cast<std::uint32_t>(s.size() - s.at("id 0")));
  return s;
}

// The description that tiny_segment_bytes must read as. Everything not set here keeps its default
// and must match the zeros and empty fields laid out by hand.
Segment tiny_segment() {
  WindowTemplate w;
  w.window_id = 0x52000001;
  w.class_value = 0x19000003;
  ControlRecord unit;
  unit.id = 0x06000000;
  unit.unit_type = unit_type_code::kWindow;
  unit.left = 50;
  unit.top = 50;
  unit.width = 429;
  unit.height = 404;
  ControlRecord edit;
  edit.id = 0x16000004;
  edit.unit_type = unit_type_code::kEditBox;
  edit.name = "编辑框1";
  edit.left = 59;
  edit.top = 67;
  edit.width = 48;
  edit.height = 20;
  edit.parent = 0x16000009;
  edit.children = {0x1600000A};
  edit.pointer = kPointerHand;
  edit.flags = kFlagVisible | kFlagTabStop;
  edit.events = {{0, kNoRoutine}};
  edit.type_block = {2, 0, 0, 0, 0x2A, 0, 0, 0};
  w.records = {unit, edit};
  Segment s;
  s.windows = {w};
  return s;
}

TEST(SegmentFormat, WriterProducesTheStoredLayout) {
  const StoredBytes expected = tiny_segment_bytes();
  // The writer stores zero object slots; everything else is as laid out by hand.
  std::vector<std::uint8_t> want = expected.bytes;
  for (std::size_t i = 0; i < 4; ++i) want[expected.at("object slot") + i] = 0;
  const std::vector<std::uint8_t> got = write_segment(tiny_segment());
  EXPECT_EQ(got, want);
  // Reports the first index where the two byte vectors differ, and both sizes, to locate where the
  // layouts part.
  for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
    if (got[i] != want[i]) {
      ADD_FAILURE() << "first difference at byte " << i << ": " << int(got[i]) << " vs " << int(want[i]) << " sizes " << got.size() << " " << want.size();
      break;
    }
  }
}

TEST(SegmentFormat, ReaderTakesTheStoredLayoutAndIgnoresObjectSlots) {
  // The hand-made bytes carry 0xDEADBEEF in the object slot yet must equal tiny_segment, so the
  // reader drops that slot.
  EXPECT_EQ(read_segment(tiny_segment_bytes().bytes), tiny_segment());
}

TEST(SegmentFormat, SampleRoundTripsByteForByte) {
  const Segment sample = samples::sample_segment();
  const std::vector<std::uint8_t> first = write_segment(sample);
  // Comparing both the description and a second write catches a reader that loses a field the
  // writer would otherwise just default.
  const Segment back = read_segment(first);
  EXPECT_EQ(back, sample);
  EXPECT_EQ(write_segment(back), first);

  // The empty second page keeps its terminator in the PageControl's child list.
  const ControlRecord& pages = back.windows[0].records[1];
  EXPECT_EQ(pages.children, (std::vector<std::uint32_t>{0x16000112, samples::kGroup, 0, 0}));
  EXPECT_EQ(back.windows[0].records.back().events, (std::vector<EventBinding>{{0, kNoRoutine}}));
}

TEST(SegmentFormat, InPlaceReadingViewsEachTypeBlockWhereItLies) {
  const Segment sample = samples::sample_segment();
  const std::vector<std::uint8_t> stored = write_segment(sample);
  SegmentInPlace in_place = read_segment_in_place(stored);
  ASSERT_EQ(in_place.type_blocks.size(), sample.windows.size());
  const auto* const begin = stored.data();
  const auto* const end = stored.data() + stored.size();
  for (std::size_t w = 0; w < sample.windows.size(); ++w) {
    std::vector<ControlRecord>& records = in_place.segment.windows[w].records;
    ASSERT_EQ(in_place.type_blocks[w].size(), records.size());
    for (std::size_t r = 0; r < records.size(); ++r) {
      const std::span<const std::uint8_t> view = in_place.type_blocks[w][r];
      // The in-place reader leaves each type_block empty and returns the bytes separately, as
      // views into `stored`.
      EXPECT_TRUE(records[r].type_block.empty()) << "window " << w << " record " << r;
      if (!view.empty()) {
        EXPECT_TRUE(view.data() >= begin && view.data() + view.size() <= end);
      }
      // Copying each view back makes the records comparable with the ones the copying reader
      // builds.
      records[r].type_block.assign(view.begin(), view.end());
    }
  }
  // With its blocks put back, the description is the one the copying reader gives.
  EXPECT_EQ(in_place.segment, sample);
}

TEST(SegmentFormat, EmptySegmentHasNoWindows) {
  const std::vector<std::uint8_t> bytes = write_segment(Segment{});
  // An empty segment is just the 32-bit array size 0.
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 0, 0, 0}));
  EXPECT_TRUE(read_segment(bytes).windows.empty());
}

TEST(SegmentFormat, EveryTruncationIsAFormatError) {
  const std::vector<std::uint8_t> whole = write_segment(samples::sample_segment());
  // Cut 0 is included here, unlike the block parsers' cuts: an empty input is a format error for a
  // segment, since even a segment with no windows is 4 bytes long.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    const std::span<const std::uint8_t> part(whole.data(), cut);
    EXPECT_THROW(read_segment(part), FormatError) << "cut at " << cut;
    EXPECT_THROW(read_segment_in_place(part), FormatError) << "cut at " << cut;
  }
}

// A named damage to apply to the hand-made bytes; `what` also becomes the test's name.
struct Mutation {
  const char* what;
  std::function<void(StoredBytes&)> apply;
};

class SegmentMutation : public ::testing::TestWithParam<Mutation> {};

TEST_P(SegmentMutation, IsAFormatError) {
  StoredBytes s = tiny_segment_bytes();
  // The undamaged bytes must read first, so a throw after `apply` is caused by the mutation alone.
  ASSERT_NO_THROW(read_segment(s.bytes));
  GetParam().apply(s);
  // Both readers must refuse the same damage.
  EXPECT_THROW(read_segment_in_place(s.bytes), FormatError) << GetParam().what;
  try {
    read_segment(s.bytes);
    FAIL() << "read a damaged segment: " << GetParam().what;
  } catch (const FormatError& e) {
    // The error must carry a non-empty explanation.
    EXPECT_FALSE(e.what.empty());
  }
}

void set(StoredBytes& s, const char* mark, std::uint32_t v) { s.put_u32(s.at(mark), v); }

// Each entry changes one marked field or the tail of tiny_segment_bytes. Several pick values just
// past a limit, or sizes whose byte count overflows 32 bits: 0x40000000 controls × 4 bytes is
// 0x100000000.
const Mutation kMutations[] = {
    {"array size not a multiple of 8", [](StoredBytes& s) { set(s, "array size", 12); }},
    {"array size for more windows than stored", [](StoredBytes& s) { set(s, "array size", 16); }},
    {"array size huge", [](StoredBytes& s) { set(s, "array size", 0xFFFFFFF8); }},
    {"window name length huge", [](StoredBytes& s) { set(s, "window name", 0x7FFFFFFF); }},
    {"window name length negative", [](StoredBytes& s) { set(s, "window name", 0xFFFFFFFF); }},
    {"no controls", [](StoredBytes& s) { set(s, "control count", 0); }},
    {"control count one too many", [](StoredBytes& s) { set(s, "control count", 3); }},
    {"control count one too few", [](StoredBytes& s) { set(s, "control count", 1); }},
    {"control count huge", [](StoredBytes& s) { set(s, "control count", 0x40000000); }},
    {"list size one byte short",
     [](StoredBytes& s) { set(s, "list size", static_cast<std::uint32_t>(s.size() - s.at("id 0") - 1)); }},
    {"list size one byte long", [](StoredBytes& s) {
       set(s, "list size", static_cast<std::uint32_t>(s.size() - s.at("id 0") + 1));
       // The appended byte keeps the input as long as the enlarged list size says, so only the
       // records' failure to fill the list is tested.
       s.bytes.push_back(0);
     }},
    {"list size negative", [](StoredBytes& s) { set(s, "list size", 0xFFFFFFFF); }},
    {"first offset not 0", [](StoredBytes& s) { set(s, "offset 0", 4); }},
    {"second offset off by one",
     [](StoredBytes& s) { set(s, "offset 1", static_cast<std::uint32_t>(s.at("offset 1 value") + 1)); }},
    {"record length huge", [](StoredBytes& s) { set(s, "length 1", 0xFFFFFFF0); }},
    {"record length short of its fields", [](StoredBytes& s) { set(s, "length 1", 30); }},
    {"child count huge", [](StoredBytes& s) { set(s, "child count", 0x3FFFFFFF); }},
    {"child count negative", [](StoredBytes& s) { set(s, "child count", 0xFFFFFFFF); }},
    {"pointer block of 5 bytes", [](StoredBytes& s) { set(s, "pointer length", 5); }},
    {"pointer block huge", [](StoredBytes& s) { set(s, "pointer length", 0x80000000); }},
    {"event count huge", [](StoredBytes& s) { set(s, "event count", 0x20000000); }},
    {"control name without its terminator", [](StoredBytes& s) {
       // Fill everything from the name to the end with non-zero bytes.
       for (std::size_t i = s.at("control name"); i < s.size(); ++i) s.bytes[i] = 'x';
     }},
    {"invalid GBK in the control name", [](StoredBytes& s) { s.bytes[s.at("control name") + 1] = 0x20; }},
    {"lead byte at the end of the control name", [](StoredBytes& s) { s.bytes[s.at("control name") + 6] = 0xB1; }},
    {"byte after the last window", [](StoredBytes& s) { s.bytes.push_back(0); }},
};

// gtest test names allow only letters, digits and underscores, so every other character of `what`
// becomes '_'.
INSTANTIATE_TEST_SUITE_P(Damaged, SegmentMutation, ::testing::ValuesIn(kMutations),
                         [](const ::testing::TestParamInfo<Mutation>& param) {
                           std::string name;
                           for (const char* c = param.param.what; *c; ++c) {
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           }
                           return name;
                         });

TEST(SegmentFormat, WriterRefusesTextsGbkCannotHold) {
  // Three texts GBK cannot hold: a 4-byte UTF-8 sequence, a UTF-8 lead byte with nothing after it,
  // and an embedded zero byte that a zero-terminated name cannot store.
  const std::string cases[] = {"emoji \xF0\x9F\x98\x80", "broken \xC3", std::string("zero\0byte", 9)};
  for (const std::string& name : cases) {
    Segment s = tiny_segment();
    s.windows[0].records[1].name = name;
    EXPECT_THROW(write_segment(s), FormatError) << name;
  }
  // A window with no records is refused on writing too, matching the reader's "no controls" damage
  // case.
  Segment s = tiny_segment();
  s.windows[0].records.clear();
  EXPECT_THROW(write_segment(s), FormatError);
}

}  // namespace
}  // namespace rt::format
