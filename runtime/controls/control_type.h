// SPDX-License-Identifier: GPL-3.0-or-later
// How a control type registers itself: its code and names, its table of
// properties, and how a unit of it comes from a control record (the block the
// type reads, a widget W placed as the record says, and the unit U made from
// both).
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
#include "runtime/host/unit_type.h"

namespace rt::controls {

// `parse` reads the record's block; a block the type refuses creates no
// control, a broken one is the template error. Widgets that take keyboard
// input get `focus` (see place_control).
template <typename U, typename W, typename Block>
UnitType control_type(std::uint32_t code, std::string chinese_name, std::string english_name, Qt::FocusPolicy focus,
                      format::BlockResult<Block> (*parse)(std::span<const std::uint8_t>, format::Keep),
                      std::vector<PropertyRow> properties) {
  return make_unit_type(code, std::move(chinese_name), std::move(english_name), kTypeRaisesEvents,
                        std::move(properties), [parse, focus](const UnitCreation& c) -> std::unique_ptr<Unit> {
                          auto block = accepted(parse(c.type_block(), c.type_block_keep()));
                          if (!block) return nullptr;
                          auto* widget = new W(c.container);
                          place_control(*widget, c.record, focus);
                          return std::make_unique<U>(c, std::move(*block), widget);
                        });
}

}  // namespace rt::controls
