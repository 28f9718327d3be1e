// SPDX-License-Identifier: GPL-3.0-or-later
// The names of every handler that the window templates bind, in the order of the
// program's handler table. A template stores a handler as its position in that
// table (its routine offset), so this order is part of the stored windows:
// append new names at the end, never reorder.
//
// Each name is defined once here; the window descriptions bind it and the
// handler table gives it its routine.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ui::handlers {

// The start window.
inline constexpr std::string_view kPromptAuthorPage = "prompt_author_page";
inline constexpr std::string_view kPromptForumPage = "prompt_forum_page";
inline constexpr std::string_view kOpenMainWindow = "open_main_window";
inline constexpr std::string_view kOpenAboutWindow = "open_about_window";
inline constexpr std::string_view kCloseStartWindow = "close_start_window";

// The main window outside its pages.
inline constexpr std::string_view kMainWindowCreated = "main_window_created";
inline constexpr std::string_view kShowGameStatus = "show_game_status";
inline constexpr std::string_view kOpenInstructionsWindow = "open_instructions_window";
inline constexpr std::string_view kHideMainWindow = "hide_main_window";
inline constexpr std::string_view kTrayIconEvent = "tray_icon_event";
inline constexpr std::string_view kConfirmExit = "confirm_exit";
// The main window's close request from the window manager.
inline constexpr std::string_view kConfirmClosingMainWindow = "confirm_closing_main_window";
inline constexpr std::string_view kFindGameTick = "find_game_tick";
inline constexpr std::string_view kHotKeyPressed = "hot_key_pressed";

// The instructions and about windows.
inline constexpr std::string_view kCloseInstructionsWindow = "close_instructions_window";
inline constexpr std::string_view kCloseAboutWindow = "close_about_window";

// The extras page.
inline constexpr std::string_view kReadMoney = "read_money";
inline constexpr std::string_view kWriteMoney = "write_money";
inline constexpr std::string_view kToggleWorldMapEncounters = "toggle_world_map_encounters";
inline constexpr std::string_view kWorldMapEncounterTick = "world_map_encounter_tick";
inline constexpr std::string_view kMazeEncounterTick = "maze_encounter_tick";

// The six handler families of the member pages; the handler of page N is the
// family name followed by "_N" (N from 1 to 10).
inline constexpr std::string_view kReadMemberStats = "read_member_stats";
inline constexpr std::string_view kWriteMemberStats = "write_member_stats";
inline constexpr std::string_view kFillMemberMax = "fill_member_max";
inline constexpr std::string_view kLockBoxChangedMember = "lock_box_changed_member";
inline constexpr std::string_view kLockTickMember = "lock_tick_member";
inline constexpr std::string_view kWriteMemberExperience = "write_member_experience";

// The families in table order: the stored windows bind each family's ten
// handlers together, page 1 first, one family after another.
inline constexpr std::array<std::string_view, 6> kMemberHandlerFamilies = {
    kReadMemberStats, kWriteMemberStats, kFillMemberMax, kLockBoxChangedMember, kLockTickMember,
    kWriteMemberExperience};

// "read_member_stats" and 3 give "read_member_stats_3".
std::string member_handler(std::string_view family, int page);

// All handler names, in table order.
std::span<const std::string> names();

// The routine offset (table position) of a handler, or nothing for a name that
// is not in the table.
std::optional<std::uint32_t> routine_offset(std::string_view name);

// The name at a routine offset, or nothing when the offset is outside the table.
std::optional<std::string_view> name_at(std::uint32_t routine_offset);

}  // namespace ui::handlers
