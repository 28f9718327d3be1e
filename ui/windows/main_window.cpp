// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the page selector with the member pages and the extras
// page, the game status line and three buttons below it.
#include <string>
#include <string_view>
#include <utility>

#include "ui/handlers/handler_names.h"
#include "ui/ids/ids.h"
#include "ui/pages/status_line_texts.h"
#include "ui/windows/member_pages.h"
#include "ui/windows/extras_page.h"
#include "ui/windows/styles.h"
#include "ui/windows/windows.h"

namespace ui::windows {

namespace {

// The window's own unit, which must be controls[0]: frameless, the main picture stretched as
// background, the trainer icon, and three bindings for creation, the close request (a result 0
// keeps the window open) and the tray event.
ControlDescription window_unit(const WindowAssets& assets) {
  WindowBlock block = frameless_window(rt::format::PictureMode::kStretched);
  block.background_picture = assets.main_picture;
  block.icon = assets.trainer_icon;
  block.title = "Veldaran3全功能修改器";
  return {.id = ids::kMainWindowUnit,
          .place = {50, 50, 429, 404},
          .events = {{kMainEvent, std::string(handlers::kMainWindowCreated)},
                     {kCloseEvent, std::string(handlers::kConfirmClosingMainWindow)},
                     {kTrayEvent, std::string(handlers::kTrayIconEvent)}},
          .block = std::move(block)};
}

// Both selectors share setting_2, the first page shown and the Song tab font; only setting_1
// differs, 1 for the outer page selector and 0 for the member selector.
PageControlBlock page_control(std::int32_t setting1, std::vector<PageEntry> pages) {
  PageControlBlock block;
  block.setting_1 = setting1;
  block.setting_2 = 1;
  block.shown_page = 0;
  block.tab_font = song_font();
  block.pages = std::move(pages);
  return block;
}

// The game status line. Its feedback event also delivers the hot keys, which
// are registered against this label.
ControlDescription status_line() {
  // The caption starts red with the not-running text, the colour page_colours.h gives to a game
  // that is not there.
  constexpr std::uint32_t grey = rgb(128, 128, 128);
  LabelBlock block;
  block.settings_a = {0, 8, 1};
  block.colours_a = {grey, kWhite, grey};
  block.caption_colour = kRed;
  block.background_colour = rgb(241, 252, 235);
  block.settings_b = {1, 0};
  block.colours_b = {grey, kWhite, grey};
  block.settings_c = {1, 1, 0};
  block.caption = pages::kGameNotRunning;
  return {.id = ids::kGameStatusLabel,
          .name = "标签1",
          .place = {15, 330, 146, 24},
          .events = {{kMainEvent, std::string(handlers::kHotKeyPressed)}},
          .block = std::move(block)};
}

// click_sound defaults to empty, so of the three buttons only the instructions and minimize
// buttons play a clip.
ControlDescription button(std::uint32_t id, const char* name, Place place, const char* caption,
                          std::string_view handler, Bytes click_sound = {}) {
  SuperBtnBlock block = main_super_button(caption);
  block.click_sound = std::move(click_sound);
  return {.id = id,
          .name = name,
          .place = place,
          .pointer = kHandPointer,
          .events = {{kMainEvent, std::string(handler)}},
          .block = std::move(block)};
}

// Stored at 100 ms, so these timers run from the start, unlike the extras page's switch timers.
ControlDescription running_timer(std::uint32_t id, const char* name, std::string_view handler) {
  return {.id = id, .name = name, .events = {{kMainEvent, std::string(handler)}}, .block = TimerBlock{.interval_ms = 100}};
}

}  // namespace

WindowDescription main_window(const WindowAssets& assets) {
  WindowDescription window{.window_id = ids::kMainWindow,
                           .reserved = 0xFFFFFFFF,
                           .class_value = ids::kMainWindowClass};
  // Order matters: the window unit first, then the page selector before the member selector and
  // every page control it holds, since containers precede their contents.
  auto& controls = window.controls;
  controls.push_back(window_unit(assets));

  controls.push_back({.id = ids::kPageSelector,
                      .name = "高级选择夹1",
                      .place = {15, 16, 399, 299},
                      .block = page_control(1, {{.caption = "         修改人物属性        "},
                                                {.caption = "        修改特殊数据        "}})});
  // The member selector lies on page 1 of the page selector, its place relative to that page; its
  // tabs come from member_page_tabs.
  controls.push_back({.id = ids::kMemberSelector,
                      .name = "高级选择夹2",
                      .place = {11, 10, 376, 249},
                      .parent = ids::kPageSelector,
                      .page = 1,
                      .block = page_control(0, member_page_tabs())});
  // Pages run 1 to kMemberPageCount, the same 1-based numbering member_page in ids.h expects.
  for (int page = 1; page <= ids::kMemberPageCount; ++page) add_member_page(controls, page);
  add_extras_page(controls);

  // The status line and the three buttons share the row at top 330, the buttons at left 183, 283
  // and 358.
  controls.push_back(status_line());
  controls.push_back(button(ids::kInstructionsButton, "超级按钮5", {183, 330, 80, 24}, "使用说明",
                            handlers::kOpenInstructionsWindow, assets.window_open_clip));
  controls.push_back(button(ids::kMinimizeButton, "超级按钮6", {283, 330, 56, 24}, "最小化",
                            handlers::kHideMainWindow, assets.restore_clip));
  controls.push_back(button(ids::kExitButton, "超级按钮7", {358, 330, 56, 24}, "退出", handlers::kConfirmExit));
  controls.push_back(running_timer(ids::kGameStatusTimer, "时钟12", handlers::kShowGameStatus));
  controls.push_back(running_timer(ids::kFindGameTimer, "时钟a", handlers::kFindGameTick));
  return window;
}

// Four windows in a fixed order, start, main, instructions, about, each built from the same
// assets.
std::vector<WindowDescription> all_windows(const WindowAssets& assets) {
  return {start_window(assets), main_window(assets), instructions_window(assets), about_window(assets)};
}

}  // namespace ui::windows
