// SPDX-License-Identifier: GPL-3.0-or-later
// The ids by which the trainer's handlers address its windows and controls.
// Window ids carry the top byte 0x52, a window's own unit 0x06, a control 0x16.
// The window descriptions use the same constants, so a handler and the window
// it talks to can never disagree about an id.
#pragma once

#include <array>
#include <cstdint>

#include "game_layout/game_data.h"

namespace ui::ids {

// Windows, their own units and the class values stored with them.
inline constexpr std::uint32_t kStartWindow = 0x52010001;
inline constexpr std::uint32_t kMainWindow = 0x52012C09;
inline constexpr std::uint32_t kInstructionsWindow = 0x520136DA;
inline constexpr std::uint32_t kAboutWindow = 0x520136E5;

inline constexpr std::uint32_t kStartWindowUnit = 0x06010000;
inline constexpr std::uint32_t kMainWindowUnit = 0x06012C08;
inline constexpr std::uint32_t kInstructionsWindowUnit = 0x060136D9;
inline constexpr std::uint32_t kAboutWindowUnit = 0x060136E4;

inline constexpr std::uint32_t kStartWindowClass = 0x1901185C;
inline constexpr std::uint32_t kMainWindowClass = 0x19012C0F;
inline constexpr std::uint32_t kInstructionsWindowClass = 0x190136DC;
inline constexpr std::uint32_t kAboutWindowClass = 0x190136E7;

// The start window.
inline constexpr std::uint32_t kStartCloseButton = 0x16010001;      // 按钮1 "X"
inline constexpr std::uint32_t kStartEnterButton = 0x16010002;      // 图形按钮1
inline constexpr std::uint32_t kStartAboutButton = 0x16010003;      // 图形按钮2
inline constexpr std::uint32_t kStartAuthorPageButton = 0x16010004; // 图形按钮3
inline constexpr std::uint32_t kStartForumButton = 0x16010005;      // 图形按钮4
inline constexpr std::uint32_t kStartCreditLabel = 0x16010006;      // 透明标签1

// The instructions and about windows.
inline constexpr std::uint32_t kInstructionsCloseButton = 0x160136DD;  // 图形按钮1
inline constexpr std::uint32_t kAboutOkButton = 0x160136E8;            // 超级按钮1 "确定"

// The main window outside its pages.
inline constexpr std::uint32_t kPageSelector = 0x16012C10;          // 高级选择夹1
inline constexpr std::uint32_t kGameStatusLabel = 0x16012C15;       // 标签1, also the hot-key receiver
inline constexpr std::uint32_t kInstructionsButton = 0x16012C16;    // 超级按钮5 "使用说明"
inline constexpr std::uint32_t kMinimizeButton = 0x16012C17;        // 超级按钮6 "最小化"
inline constexpr std::uint32_t kExitButton = 0x16012C18;            // 超级按钮7 "退出"
inline constexpr std::uint32_t kGameStatusTimer = 0x16012C19;       // 时钟12
inline constexpr std::uint32_t kFindGameTimer = 0x16012C1A;         // 时钟a
inline constexpr std::uint32_t kMemberSelector = 0x16012C1B;        // 高级选择夹2

// The member pages, numbered 1 to 10 in the order of the member selector.
using game_layout::kMemberPageCount;
inline constexpr int kMemberEditBoxCount = 12;

// Ids of one member page. edit_boxes[0..10] are the eleven statistic boxes
// (stamina, stamina_max, qi, qi_max, essence, force, inner_power, sturdiness,
// guard, speed, level); edit_boxes[11] is the experience box. captions[i] is
// the caption in front of edit_boxes[i] (the "/" between a value and its
// maximum included).
struct MemberPageIds {
  std::array<std::uint32_t, kMemberEditBoxCount> captions{};
  std::array<std::uint32_t, kMemberEditBoxCount> edit_boxes{};
  std::uint32_t experience_button = 0;
  std::uint32_t read_button = 0;
  std::uint32_t write_button = 0;
  std::uint32_t max_button = 0;
  std::uint32_t lock_box = 0;
  std::uint32_t status_label = 0;
  std::uint32_t element_caption = 0;  // "属性"
  std::uint32_t element_box = 0;      // the element combo box
  std::uint32_t lock_timer = 0;
};

inline constexpr std::uint32_t kFirstMemberPageId = 0x16012C1F;
inline constexpr std::uint32_t kIdsPerMemberPage = 30;
// The stored windows give a page room for its twelve caption / box pairs and
// six more controls, and no more: another box needs ids of its own.
static_assert(2 * kMemberEditBoxCount + 6 == kIdsPerMemberPage);

// The lock timers were added one by one, so their ids follow no rule.
inline constexpr std::array<std::uint32_t, kMemberPageCount> kLockTimers = {
    0x16012DF8, 0x16012E70, 0x16012F11, 0x16012F9D, 0x1601300F,
    0x16013093, 0x16013115, 0x160131A7, 0x16013226, 0x160132AB};

// page: 1 to 10. The 30 ids of a page run upward from its base: the twelve
// caption / box pairs in reading order, then the experience button, then the
// remaining five controls (in an order that differs on page 1).
constexpr MemberPageIds member_page(int page) {
  const std::uint32_t base = kFirstMemberPageId + kIdsPerMemberPage * static_cast<std::uint32_t>(page - 1);
  MemberPageIds ids;
  for (int i = 0; i < kMemberEditBoxCount; ++i) {
    ids.captions[i] = base + 2 * static_cast<std::uint32_t>(i);
    ids.edit_boxes[i] = base + 2 * static_cast<std::uint32_t>(i) + 1;
  }
  ids.experience_button = base + 24;
  if (page == 1) {
    ids.write_button = base + 25;
    ids.read_button = base + 26;
    ids.max_button = base + 27;
    ids.lock_box = base + 28;
    ids.status_label = base + 29;
  } else {
    ids.lock_box = base + 25;
    ids.status_label = base + 26;
    ids.read_button = base + 27;
    ids.write_button = base + 28;
    ids.max_button = base + 29;
  }
  ids.element_caption = 0x1601314D + 2 * static_cast<std::uint32_t>(page - 1);
  ids.element_box = 0x1601314E + 2 * static_cast<std::uint32_t>(page - 1);
  ids.lock_timer = kLockTimers[static_cast<std::size_t>(page - 1)];
  return ids;
}

// The extras page (page 2 of the page selector).
inline constexpr std::uint32_t kMoneyGroup = 0x16013620;           // 分组框1
inline constexpr std::uint32_t kMoneyCaption = 0x16013621;         // 透明标签159 "金钱"
inline constexpr std::uint32_t kMoneyEditBox = 0x16013622;         // 编辑框104
inline constexpr std::uint32_t kReadMoneyButton = 0x16013623;      // 超级按钮19
inline constexpr std::uint32_t kWriteMoneyButton = 0x16013624;     // 超级按钮20
inline constexpr std::uint32_t kMoneyStatusLabel = 0x16013625;     // 透明标签160
inline constexpr std::uint32_t kWorldMapGroup = 0x16013626;        // 分组框2
inline constexpr std::uint32_t kWorldMapSwitch = 0x16013630;       // 选择框10
inline constexpr std::uint32_t kMazeGroup = 0x16013627;            // 分组框3 "迷宫不遇敌"
inline constexpr std::uint32_t kMazeKeyCaption = 0x16013628;       // 透明标签157 "F1：开关"
inline constexpr std::uint32_t kMazeStatusLabel = 0x16013629;      // 透明标签158
inline constexpr std::uint32_t kMapMoveGroup = 0x1601362A;         // 分组框4 "大地图瞬移"
inline constexpr std::uint32_t kMapMoveUpCaption = 0x1601362B;     // 透明标签161
inline constexpr std::uint32_t kMapMoveDownCaption = 0x1601362C;   // 透明标签162
inline constexpr std::uint32_t kMapMoveLeftCaption = 0x1601362D;   // 透明标签163
inline constexpr std::uint32_t kMapMoveRightCaption = 0x1601362E;  // 透明标签164
inline constexpr std::uint32_t kBattleEndGroup = 0x1601362F;       // 分组框5
inline constexpr std::uint32_t kBattleEndCaption = 0x16013631;     // 透明标签165
inline constexpr std::uint32_t kWorldMapTimer = 0x1601365A;        // 时钟10
inline constexpr std::uint32_t kMazeTimer = 0x1601366D;            // 时钟11

}  // namespace ui::ids
