// SPDX-License-Identifier: GPL-3.0-or-later
// The hot keys as the player meets them: registered once the main window
// is there, and shown on the extras page's legend. A key that another program
// holds does nothing, and its legend line says so ("F1被占用", in grey), for as
// long as that lasts.
#pragma once

#include <cstdint>

namespace trainer {

// Registers every key of the hot-key table for the receiving window, with `label` as
// the control that hears them, keeps their identifiers and shows each taken
// key greyed in the legend.
void register_hot_keys(std::int32_t receiver, std::int32_t label);

// Greys the legend line of each key another program holds, and gives the
// others back their own colour.
void show_taken_hot_keys();

// The colour of a legend line that is taken.
inline constexpr std::int32_t kTakenKeyColour = 0x808080;

}  // namespace trainer
