// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/handlers/handler_names.h"

#include <algorithm>
#include <vector>

#include "ui/ids/ids.h"

namespace ui::handlers {

namespace {

// The fifteen single names come first, so read_member_stats_1 has offset 15. The family handlers
// follow, then the last six names, which places confirm_closing_main_window last.
std::vector<std::string> build_names() {
  // The table order, which the stored windows depend on.
  std::vector<std::string> list;
  for (std::string_view name : {kPromptAuthorPage, kPromptForumPage, kOpenMainWindow, kMainWindowCreated,
                                kShowGameStatus, kOpenAboutWindow, kCloseStartWindow, kCloseAboutWindow,
                                kOpenInstructionsWindow, kCloseInstructionsWindow, kHideMainWindow, kTrayIconEvent,
                                kConfirmExit, kFindGameTick, kHotKeyPressed}) {
    list.emplace_back(name);
  }
  for (std::string_view family : kMemberHandlerFamilies) {
    // The page loop is inside the family loop, so all pages of one family come before the next
    // family: read_member_stats_1 up to its last page, then write_member_stats_1.
    for (int page = 1; page <= ids::kMemberPageCount; ++page) list.push_back(member_handler(family, page));
  }
  for (std::string_view name : {kReadMoney, kWriteMoney, kToggleWorldMapEncounters, kWorldMapEncounterTick,
                                kMazeEncounterTick, kConfirmClosingMainWindow}) {
    list.emplace_back(name);
  }
  return list;
}

// The list is built once, on first use, as a function-local static. The spans from names() and the
// views from name_at therefore stay valid for the rest of the run.
const std::vector<std::string>& table() {
  static const std::vector<std::string> list = build_names();
  return list;
}

}  // namespace

// The page is not range-checked; any int is simply appended after the underscore.
std::string member_handler(std::string_view family, int page) {
  return std::string(family) + "_" + std::to_string(page);
}

std::span<const std::string> names() { return table(); }

// The search is linear, and the offset is the index of the first match. For example,
// "confirm_exit" is the thirteenth name, so its offset is 12.
std::optional<std::uint32_t> routine_offset(std::string_view name) {
  const auto& list = table();
  const auto it = std::find(list.begin(), list.end(), name);
  if (it == list.end()) return std::nullopt;
  return static_cast<std::uint32_t>(it - list.begin());
}

std::optional<std::string_view> name_at(std::uint32_t offset) {
  const auto& list = table();
  // Valid offsets run from 0 to size − 1, so an offset equal to the size is already outside the
  // table.
  if (offset >= list.size()) return std::nullopt;
  return std::string_view(list[offset]);
}

}  // namespace ui::handlers
