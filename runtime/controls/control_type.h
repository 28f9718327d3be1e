// SPDX-License-Identifier: GPL-3.0-or-later
// How a control type registers itself: its table of properties, and how a
// unit of it comes from a control record (the block the type reads, a widget W
// placed as the record says, and the unit U made from both). Its code and
// names are those its stored block is registered with (block_types.h).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <QWidget>

#include "runtime/controls/control_unit.h"
#include "runtime/controls/property_rows.h"
#include "runtime/format/blocks/block_types.h"
#include "runtime/host/unit_type.h"

namespace rt::controls {

// `parse` reads the record's block; a block the type refuses creates no
// control, a broken one is the template error. Widgets that take keyboard
// input get `focus` (see place_control).
// The unit's constructor finds the properties whose rows name their block
// field (kept_from) kept already.
template <typename U, typename W, typename Block>
UnitType control_type(Qt::FocusPolicy focus, std::vector<PropertyRow> properties) {
  constexpr format::BlockNames names = format::BlockType<Block>::kNames;
  return make_unit_type(names.code, names.chinese, names.english, kTypeRaisesEvents, std::move(properties),
                        [focus](const UnitCreation& c) -> std::unique_ptr<Unit> {
                          auto block = accepted(format::parse_block<Block>(c.type_block(), c.type_block_keep()));
                          if (!block) return nullptr;
                          auto* widget = new W(c.container);
                          place_control(*widget, c.record, focus);
                          const StoredBlockRef stored(*block);
                          UnitCreation with_block = c;
                          with_block.stored_block = &stored;
                          return std::make_unique<U>(with_block, *block, widget);
                        });
}

}  // namespace rt::controls
