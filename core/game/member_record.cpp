// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/member_record.h"

namespace trainer {

// The root pointer is read first, then three links: root + the second-pointer offset, that value +
// the party-table offset, and that value + the slot text. The record offset is then added to the
// member object without a read.
ChainResult resolve_member_record_at_slot(GameProcessId game, std::string_view slot_text) {
  namespace layout = game_layout;
  return walk_pointer_chain(game, layout::kRootPointer,
                            {layout::kSecondPointerOffset, layout::kPartyTableOffset, slot_text},
                            layout::kRecordOffset);
}

ChainResult resolve_member_record(GameProcessId game, int page) {
  // A page outside 1 to kMemberPageCount reads nothing and reports missing_data, the same outcome
  // as an absent record.
  if (page < 1 || page > kMemberPageCount) return {std::nullopt, AccessProblem::missing_data};
  // Pages count from 1, so page 1 takes slot index 0.
  return resolve_member_record_at_slot(game, game_layout::kMemberPageSlots[static_cast<std::size_t>(page - 1)]);
}

}  // namespace trainer
