// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/held_values.h"

#include "core/features/control_access.h"
#include "core/game/member_record.h"
#include "core/game/process_search.h"
#include "ui/ids/ids.h"

namespace trainer {
namespace {

// Process id seen at the previous search (0: none), compared against each new result.
GameProcessId followed_game = 0;

void empty_member_page(int page) {
  const ui::ids::MemberPageIds ids = ui::ids::member_page(page);
  for (std::uint32_t box : ids.edit_boxes) controls::set_text(box, "");
  // Index -1 leaves the combo box with no selection, which member_box_holds_value reads as holding
  // nothing.
  controls::set_number(ids.element_box, controls::kSelectedIndex, -1);
}

}  // namespace

bool member_box_holds_value(int page, std::size_t box) {
  const ui::ids::MemberPageIds ids = ui::ids::member_page(page);
  if (box == kElementBox) return controls::number(ids.element_box, controls::kSelectedIndex) >= 0;
  return !controls::text(ids.edit_boxes.at(box)).empty();
}

bool money_box_holds_value() { return !controls::text(ui::ids::kMoneyEditBox).empty(); }

// Example: 0 → 1234 records the game and empties nothing, so values typed earlier stay. 1234 → 0
// or 1234 → 5678 counts as the game gone and empties the boxes.
void search_for_game() {
  find_game_tick();
  const GameProcessId now = game_process_id();
  if (now == followed_game) return;
  const bool game_gone = followed_game != 0;
  followed_game = now;
  if (!game_gone) return;
  for (int page = 1; page <= kMemberPageCount; ++page) {
    // A lock timer interval of 0 means the page is unlocked; locked pages keep their boxes.
    if (controls::timer_interval(ui::ids::member_page(page).lock_timer) == 0) empty_member_page(page);
  }
  controls::set_text(ui::ids::kMoneyEditBox, "");
}

}  // namespace trainer
