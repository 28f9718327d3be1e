// SPDX-License-Identifier: GPL-3.0-or-later
// The start, instructions and about windows as stored, against their tables.
#include <gtest/gtest.h>

#include "runtime/format/blocks/simple_blocks.h"
#include "runtime/format/blocks/super_btn_block.h"
#include "runtime/format/blocks/window_block.h"
#include "tests/ui_templates/stored_windows.h"
#include "ui/assets/assets.h"
#include "ui/ids/ids.h"

namespace ui_test {
namespace {

namespace ids = ui::ids;
using rt::format::PictureMode;

// This copies a span into a vector so it can be compared with the vector fields of parsed blocks.
std::vector<std::uint8_t> bytes(std::span<const std::uint8_t> span) { return {span.begin(), span.end()}; }

// The order here is the image index 0–2 that picture-button blocks use.
constexpr ui::assets::ButtonLook kLooks[] = {ui::assets::ButtonLook::normal, ui::assets::ButtonLook::hover,
                                             ui::assets::ButtonLook::pressed};

// `records` counts every record of the window, including the window's own unit record at the
// front.
struct WindowRow {
  std::uint32_t window_id;
  std::uint32_t reserved;
  std::uint32_t class_value;
  std::uint32_t unit_id;
  std::size_t records;
  std::int32_t width, height;
  PictureMode picture_mode;
  bool esc_closes;
  const char* title;
  bool has_icon;
  Bindings events;
};

// The order must match the stored order, because `HoldsTheFourWindowsInOrder` compares by index.
// Only the main window binds events, and only the start and main windows carry an icon and a
// title.
const WindowRow kWindows[] = {
    {ids::kStartWindow, 0, 0x1901185C, 0x06010000, 7, 637, 467, PictureMode::kTiled, false,
     "Veldaran3全功能修改器", true, {}},
    {ids::kMainWindow, 0xFFFFFFFF, 0x19012C0F, 0x06012C08, 359, 429, 404, PictureMode::kStretched, false,
     "Veldaran3全功能修改器", true, {{0, "main_window_created"}, {1, "confirm_closing_main_window"}, {9, "tray_icon_event"}}},
    {ids::kInstructionsWindow, 0x00FD5CF8, 0x190136DC, 0x060136D9, 2, 600, 283, PictureMode::kTiled, true, "",
     false, {}},
    {ids::kAboutWindow, 0x00FD6128, 0x190136E7, 0x060136E4, 2, 360, 220, PictureMode::kTiled, true, "", false,
     {}},
};

TEST(StoredSegment, HoldsTheFourWindowsInOrder) {
  const auto& windows = stored_segment().windows;
  ASSERT_EQ(windows.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(windows[i].window_id, kWindows[i].window_id);
}

TEST(StoredSegment, WindowUnitsAndSettings) {
  for (const WindowRow& row : kWindows) {
    // The trace shows the window id in hex, matching the `stored_window` failure message.
    SCOPED_TRACE(testing::Message() << std::hex << row.window_id);
    const auto& window = stored_window(row.window_id);
    EXPECT_EQ(window.reserved, row.reserved);
    EXPECT_EQ(window.class_value, row.class_value);
    EXPECT_TRUE(window.name.empty());
    EXPECT_TRUE(window.comment.empty());
    // Asserting the count first keeps `front()` below valid, since every row expects at least two
    // records.
    ASSERT_EQ(window.records.size(), row.records);
    // The first record is the window unit itself. Every window is placed at 50,50 with parent 0.
    const auto& unit = window.records.front();
    EXPECT_EQ(unit.id, row.unit_id);
    EXPECT_EQ(unit.unit_type, kWindow);
    EXPECT_EQ(unit.name, "");
    EXPECT_EQ(unit.left, 50);
    EXPECT_EQ(unit.top, 50);
    EXPECT_EQ(unit.width, row.width);
    EXPECT_EQ(unit.height, row.height);
    EXPECT_EQ(unit.parent, 0u);
    EXPECT_EQ(bindings_of(unit), row.events);

    const auto parsed = rt::format::parse_window_block(unit.type_block);
    ASSERT_TRUE(parsed.ok()) << parsed.problem;
    const auto& block = parsed.block;
    EXPECT_EQ(block.version, 6u);
    EXPECT_EQ(block.border, 0);
    EXPECT_EQ(block.picture_mode, row.picture_mode);
    EXPECT_EQ(block.background_colour, 0xFF000000u);
    EXPECT_FALSE(block.maximize_box);
    EXPECT_FALSE(block.minimize_box);
    EXPECT_EQ(block.start_position, rt::format::StartPosition::kCentred);
    EXPECT_TRUE(block.movable);
    EXPECT_EQ(block.esc_closes, row.esc_closes);
    EXPECT_TRUE(block.show_in_taskbar);
    EXPECT_TRUE(block.drag_anywhere);
    EXPECT_FALSE(block.always_on_top);
    EXPECT_EQ(block.class_name, "");
    EXPECT_EQ(block.title, row.title);
    EXPECT_EQ(block.help_file, "");
    EXPECT_TRUE(block.music.empty());
    // Windows with an icon must hold exactly the bytes of the embedded trainer icon; the others
    // must store none.
    if (row.has_icon) {
      EXPECT_EQ(block.icon, bytes(ui::assets::trainer_icon()));
    } else {
      EXPECT_TRUE(block.icon.empty());
    }
  }
}

TEST(StoredSegment, BackgroundPicturesAreTheEmbeddedOnes) {
  using rt::format::parse_window_block;
  auto picture = [](std::uint32_t id) {
    // The parse result is not checked here; an unparsed block shows up as a picture mismatch.
    return parse_window_block(stored_window(id).records.front().type_block).block.background_picture;
  };
  EXPECT_EQ(picture(ids::kStartWindow), bytes(ui::assets::start_picture()));
  EXPECT_EQ(picture(ids::kMainWindow), bytes(ui::assets::main_picture()));
  EXPECT_EQ(picture(ids::kInstructionsWindow), bytes(ui::assets::instructions_picture()));
  EXPECT_EQ(picture(ids::kAboutWindow), bytes(ui::assets::about_picture()));
}

TEST(StartWindow, ControlsMatchTheTable) {
  const auto& window = stored_window(ids::kStartWindow);
  // The credit label takes the defaults: parent 0, `kVisible`, `kArrow` and no events. The picture
  // buttons give nullptr because `caption_of` has no case for their type.
  const ControlRow rows[] = {
      {"按钮1", kButton, 611, 0, 26, 26, "X", 0, kVisible, kHand, {{0, "close_start_window"}}},
      {"图形按钮1", kPicBtn, 443, 297, 119, 28, nullptr, 0, kVisible, kHand, {{0, "open_main_window"}}},
      {"图形按钮2", kPicBtn, 443, 324, 119, 28, nullptr, 0, kVisible, kHand, {{0, "open_about_window"}}},
      {"图形按钮3", kPicBtn, 443, 351, 119, 28, nullptr, 0, kVisible, kHand, {{0, "prompt_author_page"}}},
      {"图形按钮4", kPicBtn, 443, 378, 119, 28, nullptr, 0, kVisible, kHand, {{0, "prompt_forum_page"}}},
      {"透明标签1", kTransLabel, 416, 432, 160, 24, "〔Quorvane〕by：Tavisk"},
  };
  for (const auto& row : rows) expect_control(window, row);

  // Only 按钮1 is checked for its own font. The credit label must have none.
  const auto button = rt::format::parse_button_block(record_named(window, "按钮1").type_block);
  ASSERT_TRUE(button.ok());
  ASSERT_TRUE(button.block.font.has_value());
  EXPECT_EQ(button.block.font->face_name, "Tahoma");
  EXPECT_EQ(button.block.font->height, -16);
  EXPECT_EQ(button.block.font->weight, 700);

  const auto credit = rt::format::parse_trans_label_block(record_named(window, "透明标签1").type_block);
  EXPECT_EQ(credit.block.caption_colour, 0x000080u);  // RGB(128, 0, 0)
  EXPECT_EQ(credit.block.horizontal_alignment, 0);
  EXPECT_EQ(credit.block.vertical_alignment, 1);
  EXPECT_FALSE(credit.block.font.has_value());
}

TEST(StartWindow, LauncherButtonsShowTheirThreeImages) {
  const auto& window = stored_window(ids::kStartWindow);
  // Buttons are indexed from 0 here, while the names and `launcher_button` number them from 1.
  for (int button = 0; button < 4; ++button) {
    const auto& record = record_named(window, "图形按钮" + std::to_string(button + 1));
    const auto parsed = rt::format::parse_pic_btn_block(record.type_block);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.block.kind, 0);
    EXPECT_EQ(parsed.block.transparent_colour, 0xFF000000u);
    for (int look = 0; look < 3; ++look) {
      EXPECT_EQ(parsed.block.images[look], bytes(ui::assets::launcher_button(button + 1, kLooks[look])))
          << "button " << button << " look " << look;
    }
    // The fourth image slot must be empty.
    EXPECT_TRUE(parsed.block.images[3].empty());  // no disabled image
  }
}

TEST(InstructionsWindow, CloseButton) {
  const auto& window = stored_window(ids::kInstructionsWindow);
  expect_control(window, {"图形按钮1", kPicBtn, 559, 0, 40, 40, nullptr, 0, kVisible, kHand,
                          {{0, "close_instructions_window"}}});
  // `records[1]` is this window's only control: the window holds two records, the unit and this
  // button.
  const auto parsed = rt::format::parse_pic_btn_block(window.records[1].type_block);
  ASSERT_TRUE(parsed.ok());
  for (int look = 0; look < 3; ++look) EXPECT_EQ(parsed.block.images[look], bytes(ui::assets::close_button(kLooks[look])));
  EXPECT_TRUE(parsed.block.images[3].empty());
}

TEST(AboutWindow, OkButton) {
  const auto& window = stored_window(ids::kAboutWindow);
  // The OK button is the only control here with `kTabStop` set besides `kVisible`.
  expect_control(window, {"超级按钮1", kSuperBtn, 144, 184, 72, 24, "确定", 0, kVisible | kTabStop, kHand,
                          {{0, "close_about_window"}}});
  // `records[1]` is again the single control after the window unit.
  const auto parsed = rt::format::parse_super_btn_block(window.records[1].type_block);
  ASSERT_TRUE(parsed.ok());
  const auto& b = parsed.block;
  EXPECT_EQ(b.normal.caption, 0x8050FFu);   // RGB(255, 80, 128)
  EXPECT_EQ(b.hover.caption, 0x0000FFu);    // RGB(255, 0, 0)
  EXPECT_EQ(b.pressed.caption, 0x8050FFu);
  for (const auto* look : {&b.normal, &b.hover, &b.pressed}) EXPECT_EQ(look->face, 0xE8F3FFu);  // RGB(255, 243, 232)
  EXPECT_TRUE(b.click_sound.empty());
  EXPECT_TRUE(b.enter_sound.empty());
  EXPECT_FALSE(b.builtin_sound);
}

}  // namespace
}  // namespace ui_test
