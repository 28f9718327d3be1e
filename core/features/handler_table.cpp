// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/handler_table.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/features/encounter_switches.h"
#include "core/features/held_values.h"
#include "core/features/hot_keys.h"
#include "core/features/member_pages.h"
#include "core/features/money.h"
#include "core/features/status_line.h"
#include "core/features/web_pages.h"
#include "core/features/windows.h"
#include "core/game/process_search.h"
#include "ui/handlers/handler_names.h"
#include "ui/ids/ids.h"

namespace trainer {
namespace {

using Args = rt::HandlerArgs;

// Wraps a routine that takes no argument: the event's arguments are ignored and the handler
// returns no value (std::nullopt).
rt::Routine plain(void (*routine)()) {
  return [routine](Args) -> std::optional<std::int64_t> {
    routine();
    return std::nullopt;
  };
}

// A handler that takes the event's first argument (0 when the event has none).
rt::Routine with_argument(void (*routine)(std::int32_t)) {
  return [routine](Args args) -> std::optional<std::int64_t> {
    routine(args.empty() ? 0 : args[0]);
    return std::nullopt;
  };
}

// Binds a page number into the handler, so one routine serves every member page, each call getting
// the page it was registered for.
rt::Routine for_page(void (*routine)(int), int page) {
  return [routine, page](Args) -> std::optional<std::int64_t> {
    routine(page);
    return std::nullopt;
  };
}

// Maps each handler name to its routine; the std::less<> comparator lets lookups use string_view
// keys. emplace keeps the first routine when a name is added twice.
std::map<std::string, rt::Routine, std::less<>> routines_by_name() {
  namespace name = ui::handlers;
  std::map<std::string, rt::Routine, std::less<>> routines;
  const auto add = [&routines](std::string_view handler, rt::Routine routine) {
    routines.emplace(std::string(handler), std::move(routine));
  };
  add(name::kPromptAuthorPage, plain(prompt_author_page));
  add(name::kPromptForumPage, plain(prompt_forum_page));
  add(name::kOpenMainWindow, plain(open_main_window));
  add(name::kMainWindowCreated, plain(main_window_created));
  add(name::kShowGameStatus, plain(show_game_status));
  add(name::kOpenAboutWindow, plain(open_about_window));
  add(name::kCloseStartWindow, plain(close_start_window));
  add(name::kCloseAboutWindow, plain(close_about_window));
  add(name::kOpenInstructionsWindow, plain(open_instructions_window));
  add(name::kCloseInstructionsWindow, plain(close_instructions_window));
  add(name::kHideMainWindow, plain(hide_main_window));
  add(name::kTrayIconEvent, with_argument(tray_icon_event));
  add(name::kConfirmExit, plain(confirm_exit));
  // The window stays: 是 ends the program the way 退出 does.
  add(name::kConfirmClosingMainWindow, [](Args) -> std::optional<std::int64_t> {
    confirm_exit();
    return 0;
  });
  add(name::kFindGameTick, plain(search_for_game));
  add(name::kHotKeyPressed, with_argument(hot_key_pressed));
  add(name::kReadMoney, plain(read_money));
  add(name::kWriteMoney, plain(write_money));
  add(name::kToggleWorldMapEncounters, plain(toggle_world_map_encounters));
  add(name::kWorldMapEncounterTick, plain(world_map_encounter_tick));
  add(name::kMazeEncounterTick, plain(maze_encounter_tick));
  // A member handler family: its routine once per member page, under the
  // page's handler name.
  const auto add_family = [&add](std::string_view family, void (*routine)(int)) {
    // Pages run from 1 to kMemberPageCount inclusive, and member_handler builds each page's name.
    // With six families and ten pages, for example, this adds sixty entries.
    for (int page = 1; page <= ui::ids::kMemberPageCount; ++page) {
      add(name::member_handler(family, page), for_page(routine, page));
    }
  };
  add_family(name::kReadMemberStats, read_member_stats);
  add_family(name::kWriteMemberStats, write_member_stats);
  add_family(name::kFillMemberMax, fill_member_max);
  add_family(name::kLockBoxChangedMember, lock_box_changed_member);
  add_family(name::kLockTickMember, lock_tick_member);
  add_family(name::kWriteMemberExperience, write_member_experience);
  return routines;
}

// The table's order comes only from ui::handlers::names(), so each entry's index matches the
// position the templates store. The map only pairs a name with its routine, and a routine whose
// name is not in the list is left out.
std::vector<rt::HandlerEntry> build_table() {
  auto routines = routines_by_name();
  std::vector<rt::HandlerEntry> table;
  for (const std::string& name : ui::handlers::names()) {
    auto found = routines.find(name);
    // The templates and this table are built from the same list of names; a
    // name without a routine is a mistake in this file.
    if (found == routines.end()) throw std::logic_error("no routine for handler " + name);
    // Copies the routine into the entry; the map is dropped when this function returns.
    table.push_back({name, found->second});
  }
  return table;
}

}  // namespace

// Built on the first call and kept for the program's life, so the returned span stays valid. If
// build_table throws, the static is not initialized, and the next call tries again.
std::span<const rt::HandlerEntry> handler_table() {
  static const std::vector<rt::HandlerEntry> table = build_table();
  return table;
}

}  // namespace trainer
