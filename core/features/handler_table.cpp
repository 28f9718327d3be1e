// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/handler_table.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/features/member_pages.h"
#include "core/features/navigation.h"
#include "core/features/extras_page.h"
#include "core/features/held_values.h"
#include "core/game/process_search.h"
#include "ui/handlers/handler_names.h"

namespace trainer {
namespace {

using Args = rt::HandlerArgs;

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

rt::Routine for_page(void (*routine)(int), int page) {
  return [routine, page](Args) -> std::optional<std::int64_t> {
    routine(page);
    return std::nullopt;
  };
}

std::map<std::string, rt::Routine, std::less<>> routines_by_name() {
  std::map<std::string, rt::Routine, std::less<>> routines = {
      {"prompt_author_page", plain(prompt_author_page)},
      {"prompt_forum_page", plain(prompt_forum_page)},
      {"open_main_window", plain(open_main_window)},
      {"main_window_created", plain(main_window_created)},
      {"show_game_status", plain(show_game_status)},
      {"open_about_window", plain(open_about_window)},
      {"close_start_window", plain(close_start_window)},
      {"close_about_window", plain(close_about_window)},
      {"open_instructions_window", plain(open_instructions_window)},
      {"close_instructions_window", plain(close_instructions_window)},
      {"hide_main_window", plain(hide_main_window)},
      {"tray_icon_event", with_argument(tray_icon_event)},
      {"confirm_exit", plain(confirm_exit)},
      // The window stays: 是 ends the program the way 退出 does.
      {"confirm_closing_main_window",
       [](Args) -> std::optional<std::int64_t> {
         confirm_exit();
         return 0;
       }},
      {"find_game_tick", plain(search_for_game)},
      {"hot_key_pressed", with_argument(hot_key_pressed)},
      {"read_money", plain(read_money)},
      {"write_money", plain(write_money)},
      {"toggle_world_map_encounters", plain(toggle_world_map_encounters)},
      {"world_map_encounter_tick", plain(world_map_encounter_tick)},
      {"maze_encounter_tick", plain(maze_encounter_tick)},
  };
  const std::pair<std::string_view, void (*)(int)> families[] = {
      {ui::handlers::kReadMemberStats, read_member_stats},
      {ui::handlers::kWriteMemberStats, write_member_stats},
      {ui::handlers::kFillMemberMax, fill_member_max},
      {ui::handlers::kLockBoxChangedMember, lock_box_changed_member},
      {ui::handlers::kLockTickMember, lock_tick_member},
      {ui::handlers::kWriteMemberExperience, write_member_experience},
  };
  for (const auto& [family, routine] : families) {
    for (int page = 1; page <= 10; ++page) routines.emplace(ui::handlers::member_handler(family, page), for_page(routine, page));
  }
  return routines;
}

std::vector<rt::HandlerEntry> build_table() {
  auto routines = routines_by_name();
  std::vector<rt::HandlerEntry> table;
  for (const std::string& name : ui::handlers::names()) {
    auto found = routines.find(name);
    // The templates and this table are built from the same list of names; a
    // name without a routine is a mistake in this file.
    if (found == routines.end()) throw std::logic_error("no routine for handler " + name);
    table.push_back({name, found->second});
  }
  return table;
}

}  // namespace

std::span<const rt::HandlerEntry> handler_table() {
  static const std::vector<rt::HandlerEntry> table = build_table();
  return table;
}

}  // namespace trainer
