// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/member_pages.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "core/features/control_access.h"
#include "core/features/held_values.h"
#include "core/game/game_data.h"
#include "core/game/member_record.h"
#include "runtime/api.h"
#include "ui/assets/assets.h"
#include "ui/ids/ids.h"
#include "ui/pages/member_fields.h"
#include "ui/pages/member_page_texts.h"

namespace trainer {
namespace {

using controls::play_clip;
using controls::set_text;

// The statistics a page writes and locks are the fields before experience, in
// the field map's order; experience has a button of its own, and the element
// comes last.
constexpr std::size_t kStatisticCount = static_cast<std::size_t>(MemberField::experience);
static_assert(kElementBox == kStatisticCount + 1 && kElementBox + 1 == kMemberFieldMap.size());

// Whether any of the fields a write or lock stores holds a value: the
// statistics and the element.
bool page_holds_a_value(int page) {
  for (std::size_t i = 0; i < kStatisticCount; ++i) {
    if (member_box_holds_value(page, i)) return true;
  }
  return member_box_holds_value(page, kElementBox);
}

// Writes those of the page's statistic boxes and its element that hold
// a value into the record at `base`, in the boxes' order and together (one
// transfer for the page); the game keeps its own value in every other field.
// Stops at the first write that does not reach the game.
bool write_page_into_record(GameProcessId game, int page, GameAddress base) {
  const ui::ids::MemberPageIds ids = ui::ids::member_page(page);
  std::array<GameWrite, kStatisticCount + 1> writes{};
  std::size_t count = 0;
  for (std::size_t i = 0; i < kStatisticCount; ++i) {
    if (!member_box_holds_value(page, i)) continue;
    const std::int32_t value = rt::to_integer(rt::Value::text(controls::text(ids.edit_boxes[i])));
    writes[count++] = {field_address(base, kMemberFieldMap[i].field), value};
  }
  if (member_box_holds_value(page, kElementBox)) {
    const std::int32_t element = controls::number(ids.element_box, controls::kSelectedIndex);
    writes[count++] = {field_address(base, MemberField::element), element};
  }
  return write_game_values(game, std::span<const GameWrite>(writes.data(), count)).written == count;
}

// The page's record, when the game's data is there and the chain resolves.
std::optional<GameAddress> writable_record(GameProcessId game, int page) {
  if (!game_data_present(game)) return std::nullopt;
  return resolve_member_record(game, page).address;
}

// Locks the page when it is unlocked and unlocks it when it is locked. The
// lock is nothing but the lock timer's interval.
// A page with nothing to write does not lock: it says so instead.
void toggle_lock(int page) {
  const ui::ids::MemberPageIds ids = ui::ids::member_page(page);
  const std::array<std::uint32_t, 4> lockable = {ids.read_button, ids.max_button, ids.lock_box, ids.element_box};
  if (controls::timer_interval(ids.lock_timer) == 0) {
    if (!page_holds_a_value(page)) {
      set_text(ids.status_label, ui::pages::kNothingToWrite);
      return;
    }
    controls::set_timer_interval(ids.lock_timer, 100);
    play_clip(ui::assets::clip_write());
    set_text(ids.write_button, ui::pages::kLockedCaption, controls::kSuperBtnCaption);
    for (std::uint32_t control : lockable) controls::set_disabled(control, true);
    set_text(ids.status_label, ui::pages::kStatsLocked);
  } else {
    controls::set_timer_interval(ids.lock_timer, 0);
    set_text(ids.write_button, ui::pages::kLockCaption, controls::kSuperBtnCaption);
    for (std::uint32_t control : lockable) controls::set_disabled(control, false);
    set_text(ids.status_label, ui::pages::kStatsUnlocked);
  }
  const bool locked = controls::timer_interval(ids.lock_timer) != 0;
  for (std::size_t i = 0; i < kStatisticCount; ++i) controls::set_disabled(ids.edit_boxes[i], locked);
}

}  // namespace

void read_member_stats(int page) {
  const GameProcessId game = game_process_id();
  if (game == 0) return;
  const ui::ids::MemberPageIds ids = ui::ids::member_page(page);

  // Everything is read before anything is shown, so a read that fails leaves
  // the page as it was.
  std::array<GameValue, kMemberFieldMap.size()> values{};
  const ChainResult record = resolve_member_record(game, page);
  bool complete = record.address.has_value();
  for (std::size_t i = 0; complete && i < kMemberFieldMap.size(); ++i) {
    const ReadResult read = read_game_value(game, field_address(*record.address, kMemberFieldMap[i].field));
    complete = read.value.has_value();
    if (complete) values[i] = *read.value;
  }
  if (!complete) {
    set_text(ids.status_label, ui::pages::kStatsReadFailed);
    return;
  }

  play_clip(ui::assets::clip_read());
  // An element outside the combo box's items leaves it without a selection,
  // which holds nothing and is never written back.
  controls::set_number(ids.element_box, controls::kSelectedIndex, values[kElementBox]);
  for (std::size_t i = 0; i <= kStatisticCount; ++i) {
    set_text(ids.edit_boxes[i], rt::to_text(rt::Value::integer(values[i])).as_text());
  }
  set_text(ids.status_label, ui::pages::kStatsRead);
}

void write_member_stats(int page) {
  const GameProcessId game = game_process_id();
  if (game == 0) return;
  const ui::ids::MemberPageIds ids = ui::ids::member_page(page);

  if (!controls::ticked(ids.lock_box)) {
    const std::optional<GameAddress> record = writable_record(game, page);
    if (!record) {
      set_text(ids.status_label, ui::pages::kStatsWriteFailed);
    } else if (!page_holds_a_value(page)) {
      set_text(ids.status_label, ui::pages::kNothingToWrite);
    } else if (write_page_into_record(game, page, *record)) {
      play_clip(ui::assets::clip_write());
      set_text(ids.status_label, ui::pages::kStatsWritten);
    } else {
      set_text(ids.status_label, ui::pages::kStatsWriteFailed);
    }
  }
  // Asked again: a press either writes (box clear) or toggles the lock (box
  // ticked), never both.
  if (controls::ticked(ids.lock_box)) toggle_lock(page);
}

void fill_member_max(int page) {
  if (game_process_id() == 0) return;
  const ui::ids::MemberPageIds ids = ui::ids::member_page(page);
  play_clip(ui::assets::clip_read());
  for (std::size_t i = 0; i < kStatisticCount; ++i) {
    set_text(ids.edit_boxes[i], ui::pages::kMemberFieldBoxes[i].max_text);
  }
  set_text(ids.status_label, ui::pages::kStatsMaxed);
}

void lock_box_changed_member(int page) {
  if (game_process_id() == 0) return;
  const ui::ids::MemberPageIds ids = ui::ids::member_page(page);
  // The box has already changed its state when this runs.
  if (controls::ticked(ids.lock_box)) {
    play_clip(ui::assets::clip_box());
    set_text(ids.write_button, ui::pages::kLockCaption, controls::kSuperBtnCaption);
  } else {
    set_text(ids.write_button, ui::pages::kWriteCaption, controls::kSuperBtnCaption);
  }
}

void lock_tick_member(int page) {
  // No test of the game process id: a lock left on while the game is away
  // keeps ticking and reaches the game again as soon as it is back. A tick
  // while the game's data is not there, or whose chain does not resolve,
  // writes nothing.
  const GameProcessId game = game_process_id();
  const std::optional<GameAddress> record = writable_record(game, page);
  if (!record) return;
  write_page_into_record(game, page, *record);
}

void write_member_experience(int page) {
  const GameProcessId game = game_process_id();
  if (game == 0) return;
  const ui::ids::MemberPageIds ids = ui::ids::member_page(page);
  const std::optional<GameAddress> record = writable_record(game, page);
  if (record && !member_box_holds_value(page, kStatisticCount)) {
    set_text(ids.status_label, ui::pages::kNothingToWrite);
    return;
  }
  bool written = false;
  if (record) {
    const std::int32_t value = rt::to_integer(rt::Value::text(controls::text(ids.edit_boxes[kStatisticCount])));
    written = write_game_value(game, field_address(*record, MemberField::experience), value).written;
  }
  if (!written) {
    set_text(ids.status_label, ui::pages::kExperienceWriteFailed);
    return;
  }
  play_clip(ui::assets::clip_write());
  set_text(ids.status_label, ui::pages::kExperienceWritten);
}

}  // namespace trainer
