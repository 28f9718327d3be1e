// SPDX-License-Identifier: GPL-3.0-or-later
// The hot keys as the player meets them: registered once the main window
// is there, and shown on the extras page's legend. A key that another program
// holds does nothing, and its legend line says so ("F1被占用"), for as long
// as that lasts: from the start, or from when another program took it while
// the trainer had let it go, until the trainer can take it at a later switch
// to the game. Then the line shows its own text again.
#pragma once

#include <cstdint>

namespace trainer {

// Registers every key of the hot-key table for the receiving window, with `label` as
// the control that hears them, keeps their identifiers and shows each taken
// key greyed in the legend.
void register_hot_keys(std::int32_t receiver, std::int32_t label);

// Shows the legend line of each key another program holds as taken, and
// gives the others back their own text and look.
void show_taken_hot_keys();

// How a taken key's line looks: black with a white shadow, which reads over
// the light sky and the grey mountains of the page's picture alike (grey
// text vanished into the mountains), and stands apart from the dark red of
// the keys that work.
inline constexpr std::int32_t kTakenKeyColour = 0x000000;
inline constexpr std::int32_t kTakenKeyEffect = 1;

}  // namespace trainer
