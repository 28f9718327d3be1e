// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows/extras_page.h"

#include <string>
#include <string_view>
#include <utility>

#include "ui/handlers/handler_names.h"
#include "ui/ids/ids.h"
#include "ui/pages/extras_page_texts.h"
#include "ui/windows/styles.h"

namespace ui::windows {

namespace {

// The extras page is the second tab of kPageSelector; the number is 1-based, as
// ControlDescription::page counts pages from 1.
constexpr int kExtrasPage = 2;

// Puts a top-level control of this page straight onto the page selector's page; controls inside a
// group box go through in_group instead.
ControlDescription on_page(ControlDescription control) {
  control.parent = ids::kPageSelector;
  control.page = kExtrasPage;
  return control;
}

// Only the parent is set; page stays 0, because page matters only when the parent is a
// PageControl.
ControlDescription in_group(std::uint32_t group, ControlDescription control) {
  control.parent = group;
  return control;
}

// An empty caption gives look 0 and leaves the caption colour at its default; any caption gives
// look 1 in kCaptionBrown. Here the maze and map-move groups carry titles, the other three are
// captionless.
GroupBoxBlock group(std::string caption) {
  GroupBoxBlock block;
  block.look = caption.empty() ? 0 : 1;
  if (!caption.empty()) block.caption_colour = kCaptionBrown;
  block.caption = std::move(caption);
  return block;
}

// A dark red transparent label placed in a group, left-aligned unless align is given; the hot-key
// legends use it and bind no handler.
ControlDescription legend(std::uint32_t group_id, std::uint32_t id, const char* name, Place place,
                          const char* caption, std::int32_t align = kAlignLeft) {
  return in_group(group_id, {.id = id, .name = name, .place = place,
                             .block = trans_label(caption, kDarkRed, align)});
}

// The money group's read and write buttons: hand pointer, and the named handler bound to the main
// event.
ControlDescription money_button(std::uint32_t id, const char* name, Place place, std::string_view handler,
                                const char* caption) {
  return in_group(ids::kMoneyGroup, {.id = id, .name = name, .place = place, .pointer = kHandPointer,
                                     .events = {{kMainEvent, std::string(handler)}},
                                     .block = main_super_button(caption)});
}

}  // namespace

// Places of grouped controls are relative to their group box, and each group box is pushed before
// its children because containers must precede what they hold.
void add_extras_page(std::vector<ControlDescription>& controls) {
  // Money.
  controls.push_back(on_page({.id = ids::kMoneyGroup, .name = "分组框1",
                              .place = {11, 8, 376, 57}, .block = group("")}));
  controls.push_back(in_group(ids::kMoneyGroup,
                              {.id = ids::kMoneyCaption, .name = "透明标签159", .place = {1, 18, 32, 24},
                               .block = trans_label("金钱", kCaptionBrown, kAlignRight)}));
  // At most seven characters under the whole-number rule, so the largest value the box can hold is
  // 9999999.
  EditBoxBlock money;
  money.border = 1;
  money.text_colour = kCaptionBrown;
  money.background_colour = kWhite;
  money.alignment = 1;
  money.max_length = 7;
  money.input_rule = kInputInteger;
  controls.push_back(in_group(ids::kMoneyGroup, {.id = ids::kMoneyEditBox, .name = "编辑框104",
                                                 .place = {42, 21, 61, 20}, .block = std::move(money)}));
  // The two buttons sit side by side: 113 + 57 = 170, then 179 + 57 = 236, ending before the
  // status label at 256.
  controls.push_back(money_button(ids::kReadMoneyButton, "超级按钮19", {113, 19, 57, 24}, handlers::kReadMoney, "读取"));
  controls.push_back(money_button(ids::kWriteMoneyButton, "超级按钮20", {179, 19, 57, 24}, handlers::kWriteMoney, "写入"));
  // Worked overhang: left 256 plus width 121 reaches 377, one past the group's width of 376, hence
  // clipped_by_container.
  controls.push_back(in_group(ids::kMoneyGroup,
                              {.id = ids::kMoneyStatusLabel, .name = "透明标签160", .place = {256, 19, 121, 24},
                               .block = trans_label(std::string(pages::kMoneyNotRead), rgb(128, 0, 128), kAlignLeft),
                               // Its stored width reaches one pixel past the group box's
                               // right edge; the text ends well before it.
                               .clipped_by_container = true}));

  // The world-map encounter switch: disabled until a game is attached, and the
  // only control of the main window in the Tab order.
  controls.push_back(on_page({.id = ids::kWorldMapGroup, .name = "分组框2",
                              .place = {11, 79, 160, 57}, .block = group("")}));
  // Starts in the off state: blue caption with the off text, matching the rule in page_colours.h
  // that blue marks a switch that is off.
  CheckBoxBlock world_map;
  world_map.caption_colour = kBlue;
  world_map.caption = pages::kWorldMapSwitchOff;
  controls.push_back(in_group(ids::kWorldMapGroup,
                              {.id = ids::kWorldMapSwitch, .name = "选择框10", .place = {8, 16, 136, 32},
                               .pointer = kHandPointer, .flags = kVisible | kDisabled | kTabStop,
                               .events = {{kMainEvent, std::string(handlers::kToggleWorldMapEncounters)}},
                               .block = std::move(world_map)}));

  // The maze encounter switch, worked by the F1 hot key.
  controls.push_back(on_page({.id = ids::kMazeGroup, .name = "分组框3",
                              .place = {185, 79, 202, 57}, .block = group("迷宫不遇敌")}));
  // Only a legend: the F1 key itself reaches the trainer through the status line's hot-key event,
  // not through this label.
  controls.push_back(legend(ids::kMazeGroup, ids::kMazeKeyCaption, "透明标签157", {27, 19, 56, 24}, "F1：开关"));
  // Shows the same initial off state as the world-map check box, blue with the off text.
  controls.push_back(in_group(ids::kMazeGroup,
                              {.id = ids::kMazeStatusLabel, .name = "透明标签158", .place = {99, 19, 80, 24},
                               .block = trans_label(std::string(pages::kMazeSwitchOff), kBlue, kAlignLeft)}));

  // Legend of the world-map move keys.
  controls.push_back(on_page({.id = ids::kMapMoveGroup, .name = "分组框4",
                              .place = {11, 152, 202, 89}, .block = group("大地图瞬移")}));
  // Two columns at 8 and 106, rows at 24 and 51, each 86 wide: 106 + 86 = 192 stays inside the
  // group's width of 202.
  controls.push_back(legend(ids::kMapMoveGroup, ids::kMapMoveUpCaption, "透明标签161", {8, 24, 86, 24}, "W键：往上瞬移"));
  controls.push_back(legend(ids::kMapMoveGroup, ids::kMapMoveDownCaption, "透明标签162", {106, 24, 86, 24}, "S键：往下瞬移"));
  controls.push_back(legend(ids::kMapMoveGroup, ids::kMapMoveLeftCaption, "透明标签163", {8, 51, 86, 24}, "A键：往左瞬移"));
  controls.push_back(legend(ids::kMapMoveGroup, ids::kMapMoveRightCaption, "透明标签164", {106, 51, 86, 24}, "D键：往右瞬移"));

  // Legend of the battle-end key.
  controls.push_back(on_page({.id = ids::kBattleEndGroup, .name = "分组框5",
                              .place = {227, 153, 160, 57}, .block = group("")}));
  // Centred text in a label centred in its group: 13 + 134 = 147, leaving 13 on each side of the
  // 160-wide group.
  controls.push_back(legend(ids::kBattleEndGroup, ids::kBattleEndCaption, "透明标签165", {13, 19, 134, 24},
                            "F2：战斗立即结束", kAlignCentre));

  // The switches' timers run only while their switch is on.
  controls.push_back(on_page({.id = ids::kWorldMapTimer, .name = "时钟10",
                              .events = {{kMainEvent, std::string(handlers::kWorldMapEncounterTick)}}, .block = TimerBlock{.interval_ms = 0}}));
  // Both timers are stored with interval 0, the off state they start in, unlike the main window's
  // timers stored at 100 ms.
  controls.push_back(on_page({.id = ids::kMazeTimer, .name = "时钟11",
                              .events = {{kMainEvent, std::string(handlers::kMazeEncounterTick)}}, .block = TimerBlock{.interval_ms = 0}}));
}

}  // namespace ui::windows
