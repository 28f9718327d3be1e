// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/money.h"

#include "core/features/control_access.h"
#include "core/features/held_values.h"
#include "core/game/game_data.h"
#include "core/game/game_memory.h"
#include "core/game/pointer_chain.h"
#include "game_layout/game_data.h"
#include "runtime/api.h"
#include "ui/assets/assets.h"
#include "ui/ids/ids.h"
#include "ui/pages/extras_page_texts.h"

namespace trainer {
namespace {

using controls::set_text;

// Follows the game's root pointer, then the link at the second-pointer offset, and adds the money
// offset to reach the money value; callers check that an address came back before they read or
// write.
ChainResult money_address(GameProcessId game) {
  namespace layout = game_layout;
  return walk_pointer_chain(game, layout::kRootPointer, {layout::kSecondPointerOffset}, layout::kMoneyOffset);
}

}  // namespace

void read_money() {
  const GameProcessId game = game_process_id();
  // With no game process the handler returns without touching the status label, so the label keeps
  // its last text.
  if (game == 0) return;
  const ChainResult address = money_address(game);
  // Neither a chain that yields no address nor a failed read gives a value, so both end in the
  // same read-failed text.
  const ReadResult money = address.address ? read_game_value(game, *address.address) : ReadResult{};
  if (!money.value) {
    set_text(ui::ids::kMoneyStatusLabel, ui::pages::kMoneyReadFailed);
    return;
  }
  set_text(ui::ids::kMoneyEditBox, rt::to_text(rt::Value::integer(*money.value)).as_text());
  controls::play_clip(ui::assets::clip_read());
  set_text(ui::ids::kMoneyStatusLabel, ui::pages::kMoneyRead);
}

void write_money() {
  const GameProcessId game = game_process_id();
  if (game == 0) return;
  // Writing asks the game-data check first; when the data is absent the address stays empty and
  // the handler reports a failed write rather than an empty box.
  const ChainResult address = game_data_present(game) ? money_address(game) : ChainResult{};
  // An empty money box is reported only when there is somewhere to write, so an unreachable game
  // wins over a missing value.
  if (address.address && !money_box_holds_value()) {
    set_text(ui::ids::kMoneyStatusLabel, ui::pages::kMoneyNothingToWrite);
    return;
  }
  bool written = false;
  if (address.address) {
    const std::int32_t money = rt::to_integer(rt::Value::text(controls::text(ui::ids::kMoneyEditBox)));
    written = write_game_value(game, *address.address, money).written;
  }
  // Covers both a missing address and a write the system rejected.
  if (!written) {
    set_text(ui::ids::kMoneyStatusLabel, ui::pages::kMoneyWriteFailed);
    return;
  }
  controls::play_clip(ui::assets::clip_write());
  set_text(ui::ids::kMoneyStatusLabel, ui::pages::kMoneyWritten);
}

}  // namespace trainer
