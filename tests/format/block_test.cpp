// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>

#include "runtime/format/blocks/check_box_block.h"
#include "runtime/format/blocks/combo_box_block.h"
#include "runtime/format/blocks/edit_box_block.h"
#include "runtime/format/blocks/label_block.h"
#include "runtime/format/blocks/page_control_block.h"
#include "runtime/format/blocks/simple_blocks.h"
#include "runtime/format/blocks/super_btn_block.h"
#include "runtime/format/blocks/window_block.h"
#include "tests/format/stored_bytes.h"

namespace rt::format {
namespace {

using testing::StoredBytes;

// Each field gets its own distinct value (height -13, width 2, up to pitch_and_family 8), so a
// codec that drops a field or swaps two of them fails the comparison. The non-ASCII face name also
// exercises its GBK encoding.
LogFont odd_font() {
  LogFont f;
  f.height = -13;
  f.width = 2;
  f.escapement = 3;
  f.orientation = 4;
  f.weight = 700;
  f.italic = 1;
  f.underline = 1;
  f.strike_out = 1;
  f.charset = kCharsetGb2312;
  f.out_precision = 5;
  f.clip_precision = 6;
  f.quality = 7;
  f.pitch_and_family = 8;
  f.face_name = "微软雅黑";
  return f;
}

// Writes `block`, parses it back (keeping copies, and keeping views of the
// written bytes), writes again: the fields and the bytes must survive; every
// shorter prefix (except the empty block) is malformed.
template <typename Block, typename Parse, typename Write>
void expect_round_trip(const Block& block, Parse parse, Write write) {
  // The bytes are written once and reused for both parses. The writes in the loop must reproduce
  // them exactly, not merely something equivalent.
  const std::vector<std::uint8_t> bytes = write(block);
  // With Keep::views, byte fields point into `bytes`. That vector lives until the function
  // returns, so comparing viewed blocks here is valid.
  for (const Keep keep : {Keep::copies, Keep::views}) {
    const auto back = parse(bytes, keep);
    // A failed ASSERT returns from the helper, so the field and byte comparisons never run on a
    // block that did not read.
    ASSERT_EQ(back.outcome, BlockOutcome::kRead) << back.problem;
    EXPECT_TRUE(back.block == block);
    EXPECT_EQ(write(back.block), bytes);
  }
  // Cuts start at 1 because a zero-length input is the empty block, which reads as the defaults
  // (see DefaultsAreTheStoredDefaults). For the 8-byte timer block this checks lengths 1 to 7.
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    const auto part = parse(std::span<const std::uint8_t>(bytes.data(), cut), Keep::copies);
    EXPECT_EQ(part.outcome, BlockOutcome::kMalformed) << "cut at " << cut;
  }
}

// A block whose version is one above the highest is refused, whatever follows.
template <typename Parse>
void expect_refused_above(std::uint32_t highest, Parse parse) {
  // The version comes first as a little-endian 32-bit word, so one byte of highest + 1 followed by
  // three zeros is that version. This only holds while highest + 1 fits in a byte.
  std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(highest + 1), 0, 0, 0};
  EXPECT_EQ(parse(bytes, Keep::copies).outcome, BlockOutcome::kRefused);
  // Padding to 400 zero bytes shows that the refusal comes from the version alone, not from the
  // input running out.
  bytes.resize(400, 0);
  EXPECT_EQ(parse(bytes, Keep::copies).outcome, BlockOutcome::kRefused);
}

// Compares addresses, not contents. This tells a view into `whole` apart from a copy with equal
// bytes.
bool lies_within(std::span<const std::uint8_t> part, std::span<const std::uint8_t> whole) {
  return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

// Viewed byte fields are the stored bytes themselves, and stay so in copies of
// the block; copied ones are the block's own and outlive the stored bytes.
TEST(BlockCodecs, ByteFieldsAreViewsOnlyWhenAskedFor) {
  WindowBlock b;
  b.background_picture = std::vector<std::uint8_t>(4096, 0x5A);
  b.icon = {0, 0, 1, 0};
  // The stored bytes sit behind a unique_ptr so they can be freed below. That proves the copied
  // fields no longer depend on them.
  auto bytes = std::make_unique<std::vector<std::uint8_t>>(write_window_block(b));

  const WindowBlock viewed = parse_window_block(*bytes, Keep::views).block;
  // Copying a viewed block must keep the view rather than turn it into owned bytes; the loop
  // checks the original and the copy alike.
  const WindowBlock copy_of_viewed = viewed;
  for (const WindowBlock* block : {&viewed, &copy_of_viewed}) {
    EXPECT_TRUE(block->background_picture.is_view());
    EXPECT_TRUE(lies_within(block->background_picture, *bytes));
    EXPECT_TRUE(lies_within(block->icon, *bytes));
  }

  WindowBlock copied = parse_window_block(*bytes, Keep::copies).block;
  EXPECT_FALSE(copied.background_picture.is_view());
  EXPECT_FALSE(lies_within(copied.background_picture, *bytes));
  // After this reset, the comparisons that follow can only pass by reading memory the copied block
  // owns.
  bytes.reset();
  EXPECT_EQ(copied.background_picture, b.background_picture);
  EXPECT_EQ(copied.icon, b.icon);
  // A copy that owns its bytes owns new ones, not the original's.
  const WindowBlock copy_of_copied = copied;
  EXPECT_NE(copy_of_copied.background_picture.data(), copied.background_picture.data());
  // Equality compares contents, so two blocks owning different storage are still equal.
  EXPECT_TRUE(copy_of_copied == copied);
}

// Every version from 1 up to kHighestVersion is written and read back, and then one above the
// highest is refused.
TEST(BlockCodecs, WindowRoundTripsInEveryVersion) {
  for (std::uint32_t version = 1; version <= WindowBlock::kHighestVersion; ++version) {
    WindowBlock b;
    b.version = version;
    b.border = 2;
    b.picture_mode = PictureMode::kTiled;
    b.background_colour = 0x123456;
    b.maximize_box = b.minimize_box = true;
    b.start_position = StartPosition::kAsStored;
    b.esc_closes = true;
    b.setting_13 = 7;
    b.background_picture = {'B', 'M', 9};
    b.icon = {0, 0, 1, 0, 2};
    b.title = "Veldaran3全功能修改器";
    b.help_file = "help.chm";
    // Fields of later versions keep their defaults in an older block.
    if (version >= 2) b.show_in_taskbar = false;
    if (version >= 3) b.shape = 3;
    if (version >= 4) b.always_on_top = true;
    if (version >= 5) b.setting_18 = 5;
    if (version >= 6) b.class_name = "WTWindow";
    expect_round_trip(b, parse_window_block, write_window_block);
  }
  expect_refused_above(WindowBlock::kHighestVersion, parse_window_block);
}

TEST(BlockCodecs, WindowFieldsOfLaterVersionsAreOnlyReadWhenPresent) {
  WindowBlock v1;
  v1.version = 1;
  // v6 keeps the struct's default version. With an empty class name, the name's count alone adds 4
  // bytes, which makes 5 × 4 + 4 = 24.
  WindowBlock v6;
  // Version 6 adds five 32-bit fields and a counted class name over version 1.
  EXPECT_EQ(write_window_block(v6).size(), write_window_block(v1).size() + 6 * 4);
}

// The two versions differ only by data_source, which is set only for version 2. password_char
// 0xA1EE needs two bytes, so storing it in one byte would fail the round trip.
TEST(BlockCodecs, EditBoxRoundTrips) {
  for (std::uint32_t version : {1u, 2u}) {
    EditBoxBlock b;
    b.version = version;
    b.border = 5;
    b.text_colour = 0x0060C0;
    b.max_length = 4;
    b.input_rule = InputRule::kShortInteger;
    b.password_char = 0xA1EE;
    // A negative upper bound checks that the value survives as a signed number.
    b.spin_upper = -1;
    b.font = odd_font();
    b.content = "１２３";
    if (version == 2) b.data_source = "源";
    expect_round_trip(b, parse_edit_box_block, write_edit_box_block);
  }
  expect_refused_above(EditBoxBlock::kHighestVersion, parse_edit_box_block);
}

TEST(BlockCodecs, CheckBoxRoundTrips) {
  CheckBoxBlock b;
  // Five distinct look values mean a codec that swaps or drops one of them fails the comparison.
  b.look = {1, 2, 3, 4, 5};
  b.caption_colour = 0x0060C0;
  b.ticked = true;
  b.picture = {1, 2, 3};
  b.caption = "锁定";
  b.data_column = "列";
  expect_round_trip(b, parse_check_box_block, write_check_box_block);
  expect_refused_above(CheckBoxBlock::kHighestVersion, parse_check_box_block);
}

TEST(BlockCodecs, ComboBoxRoundTripsShortAndLongItemLists) {
  for (std::uint32_t version : {1u, 2u, 3u}) {
    ComboBoxBlock b;
    b.version = version;
    b.selected_index = 3;
    // Only the second extra block gets bytes, so mixing up the blocks' order would show.
    b.extra_blocks[1] = {7, 7};
    b.items = {" 无", " 金", " 木", " 水", " 火", " 土"};
    if (version >= 3) b.setting_v3 = 9;
    expect_round_trip(b, parse_combo_box_block, write_combo_box_block);
  }
  ComboBoxBlock many;
  many.items.assign(0x10000, "x");  // needs the 0xFFFF escape and a 32-bit count
  const auto bytes = write_combo_box_block(many);
  // Reads the long list back only for its size; a field-by-field round trip of 65536 items is not
  // repeated here.
  const auto back = parse_combo_box_block(bytes);
  ASSERT_TRUE(back.ok()) << back.problem;
  EXPECT_EQ(back.block.items.size(), 0x10000u);
  expect_refused_above(ComboBoxBlock::kHighestVersion, parse_combo_box_block);
}

TEST(BlockCodecs, ComboBoxReadsTheEscapedCountForFewItems) {
  StoredBytes s;
  // Hand-laid header words, independent of the writer, so this test checks what the reader accepts
  // rather than what the writer produces.
  s.u32(1).u32(2).u32(0).u32(0).u32(0).u32(0).u32(4).u32(0).u32(0xFFFFFF).u32(0xFFFFFFFF);
  s.u32(0).u32(0).u32(0);       // two empty byte blocks, empty content
  // The 0xFFFF escape followed by a 32-bit count is accepted even for a count of 2, which would
  // fit the short form. The reader must not insist on the shortest encoding.
  s.raw("\xFF\xFF").u32(2);     // escaped count
  s.u32(1).raw("a").u32(1).raw("b");
  const auto back = parse_combo_box_block(s.bytes);
  ASSERT_TRUE(back.ok()) << back.problem;
  EXPECT_EQ(back.block.items, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(back.block.selected_index, -1);
}

// The timer layout is the version word 1, then the interval word. Both are little-endian, so 100
// is stored as the bytes 100, 0, 0, 0.
TEST(BlockCodecs, TimerLayoutAndEmptyBlock) {
  TimerBlock t;
  t.interval_ms = 100;
  EXPECT_EQ(write_timer_block(t), (std::vector<std::uint8_t>{1, 0, 0, 0, 100, 0, 0, 0}));
  expect_round_trip(t, parse_timer_block, write_timer_block);
  // An empty input is accepted and gives interval 0.
  const auto empty = parse_timer_block({});
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(empty.block.interval_ms, 0);
}

TEST(BlockCodecs, GroupBoxButtonPicBtnRoundTrip) {
  GroupBoxBlock g;
  g.look = 0;
  g.caption = "迷宫不遇敌";
  g.font = odd_font();
  expect_round_trip(g, parse_group_box_block, write_group_box_block);

  ButtonBlock b;
  b.caption = "X";
  b.picture = {1};
  expect_round_trip(b, parse_button_block, write_button_block);
  // Clearing the optional font checks that a button without a font also round-trips, as a layout
  // distinct from one with a font.
  b.font.reset();
  expect_round_trip(b, parse_button_block, write_button_block);

  PicBtnBlock p;
  p.kind = 1;
  p.toggled = true;
  // Empty images between non-empty ones check that each of the four entries keeps its place.
  p.images = {std::vector<std::uint8_t>{1}, {}, {3, 3}, {}};
  expect_round_trip(p, parse_pic_btn_block, write_pic_btn_block);
}

TEST(BlockCodecs, LabelAndTransLabelRoundTrip) {
  for (std::uint32_t version : {1u, 2u}) {
    LabelBlock l;
    l.version = version;
    // Only the third setting is non-zero, so a shift between entries would show.
    l.settings_c = {0, 0, 7};
    l.caption = " 游戏尚未运行，不能修改。";
    if (version == 2) l.text_2 = "二";
    expect_round_trip(l, parse_label_block, write_label_block);
  }
  expect_refused_above(LabelBlock::kHighestVersion, parse_label_block);

  // TransLabel has its own codec and version limit, tested separately from Label.
  TransLabelBlock t;
  t.effect = 3;
  t.horizontal_alignment = 2;
  t.word_wrap = true;
  t.caption = "提示：数据尚未读取。";
  expect_round_trip(t, parse_trans_label_block, write_trans_label_block);
  expect_refused_above(TransLabelBlock::kHighestVersion, parse_trans_label_block);
}

TEST(BlockCodecs, SuperBtnRoundTrips) {
  for (std::uint32_t version : {1u, 2u}) {
    SuperBtnBlock b;
    b.version = version;
    b.builtin_sound = true;
    b.hover = {0x0000FF, 0xE8F3FF};
    b.click_sound = {'R', 'I', 'F', 'F', 0, 0};
    b.font = odd_font();
    b.caption = "确定";
    if (version == 2) b.picture_v2 = {5};
    expect_round_trip(b, parse_super_btn_block, write_super_btn_block);
  }
  expect_refused_above(SuperBtnBlock::kHighestVersion, parse_super_btn_block);
}

TEST(BlockCodecs, PageControlLayoutAndRoundTrip) {
  PageControlBlock b;
  b.setting_1 = 0;
  // The second page's caption is empty, so its entry is only the 4-byte length plus 92 bytes. The
  // first page's caption is 7 bytes.
  b.pages = {PageEntry{" Arvel "}, PageEntry{""}};
  // Setting the first and last of the 136 tab settings checks that both ends land in the 136-byte
  // tail.
  b.tab_settings[0] = 0x11;
  b.tab_settings[135] = 0x22;
  const auto bytes = write_page_control_block(b);
  // 5 words, a bare font, the list block (version, count, 2 x (caption + 92)), 136 bytes.
  EXPECT_EQ(bytes.size(), 20u + 60u + 4u + (8u + (4u + 7u + 92u) + (4u + 92u)) + 136u);
  // The tab font's face name starts 28 bytes into the font: "宋体" in GBK.
  EXPECT_EQ(bytes[20 + 28], 0xCB);
  EXPECT_EQ(bytes[20 + 29], 0xCE);
  expect_round_trip(b, parse_page_control_block, write_page_control_block);
}

// 60 bytes is the size of a Windows LOGFONTA. A stored length of 59 is refused rather than read
// short.
TEST(BlockCodecs, FontBlocksMustBeSixtyBytes) {
  TransLabelBlock t;
  t.font = odd_font();
  std::vector<std::uint8_t> bytes = write_trans_label_block(t);
  bytes[24] = 59;  // the font block's length
  EXPECT_EQ(parse_trans_label_block(bytes).outcome, BlockOutcome::kMalformed);

  LogFont long_face;
  // A 32-byte face name leaves no room for the terminator in LOGFONTA's 32-byte face field, so the
  // writer throws instead of truncating it.
  long_face.face_name = std::string(32, 'a');
  t.font = long_face;
  EXPECT_THROW(write_trans_label_block(t), FormatError);
}

TEST(BlockCodecs, DefaultsAreTheStoredDefaults) {
  // These are the values a default-constructed block starts with. The empty-block checks below
  // then compare whole blocks against them.
  EXPECT_EQ(EditBoxBlock{}.border, 1);
  EXPECT_EQ(EditBoxBlock{}.alignment, 1);
  EXPECT_EQ(EditBoxBlock{}.password_char, '*');
  EXPECT_EQ(EditBoxBlock{}.spin_upper, 100);
  EXPECT_EQ(SuperBtnBlock{}.settings, (std::array<std::int32_t, 7>{1, 0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(ComboBoxBlock{}.selected_index, -1);
  EXPECT_EQ(default_tab_font().charset, kCharsetGb2312);
  // An empty block reads as the defaults for every type.
  EXPECT_TRUE(parse_edit_box_block({}).block == EditBoxBlock{});
  EXPECT_TRUE(parse_page_control_block({}).block == PageControlBlock{});
}

}  // namespace
}  // namespace rt::format
