// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/held_values.h"

#include <array>
#include <bitset>

#include "core/features/control_access.h"
#include "core/game/member_record.h"
#include "core/game/process_search.h"
#include "ui/ids/ids.h"

namespace trainer {
namespace {

std::array<std::bitset<kMemberBoxCount>, kMemberPageCount> filled_from_game;
bool money_filled_from_game = false;
GameProcessId followed_game = 0;

std::bitset<kMemberBoxCount>& filled(int page) { return filled_from_game.at(static_cast<std::size_t>(page - 1)); }

std::uint32_t box_control(const ui::ids::MemberPageIds& ids, std::size_t box) {
  return box == kElementBox ? ids.element_box : ids.edit_boxes.at(box);
}

void forget_member_page(int page) {
  const ui::ids::MemberPageIds ids = ui::ids::member_page(page);
  filled(page).reset();
  for (std::size_t box = 0; box < kMemberBoxCount; ++box) controls::forget_player_edit(box_control(ids, box));
}

}  // namespace

void note_member_box_filled(int page, std::size_t box) { filled(page).set(box); }

bool member_box_holds_value(int page, std::size_t box) {
  const ui::ids::MemberPageIds ids = ui::ids::member_page(page);
  const std::uint32_t control = box_control(ids, box);
  if (box == kElementBox && controls::number(control, controls::kSelectedIndex) < 0) return false;
  return filled(page).test(box) || controls::edited_by_player(control);
}

void note_money_box_filled() { money_filled_from_game = true; }

bool money_box_holds_value() {
  return money_filled_from_game || controls::edited_by_player(ui::ids::kMoneyEditBox);
}

void search_for_game() {
  find_game_tick();
  const GameProcessId now = game_process_id();
  if (now == followed_game) return;
  followed_game = now;
  for (int page = 1; page <= kMemberPageCount; ++page) {
    if (controls::timer_interval(ui::ids::member_page(page).lock_timer) == 0) forget_member_page(page);
  }
  money_filled_from_game = false;
  controls::forget_player_edit(ui::ids::kMoneyEditBox);
}

}  // namespace trainer
