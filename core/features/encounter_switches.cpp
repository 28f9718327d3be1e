// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/encounter_switches.h"

#include <string_view>

#include "core/features/battle_end.h"
#include "core/features/control_access.h"
#include "core/game/game_data.h"
#include "core/game/game_memory.h"
#include "core/game/pointer_chain.h"
#include "game_layout/game_data.h"
#include "ui/assets/assets.h"
#include "ui/ids/ids.h"
#include "ui/pages/extras_page_texts.h"

namespace trainer {
namespace {

// A switch's timer, and the control that shows its state in caption and colour.
struct SwitchLook {
  std::uint32_t timer;
  std::uint32_t caption_control;
  int caption_property;
  int colour_property;
  std::string_view on_caption;
  std::string_view off_caption;
};

constexpr SwitchLook kWorldMapSwitch = {ui::ids::kWorldMapTimer, ui::ids::kWorldMapSwitch,
                                        controls::kCheckBoxCaption, controls::kCheckBoxColour,
                                        ui::pages::kWorldMapSwitchOn, ui::pages::kWorldMapSwitchOff};
constexpr SwitchLook kMazeSwitch = {ui::ids::kMazeTimer, ui::ids::kMazeStatusLabel, controls::kText,
                                    controls::kTransLabelColour, ui::pages::kMazeSwitchOn, ui::pages::kMazeSwitchOff};

// Flips a switch whose state is its timer's interval, with its clip, caption
// and colour.
void flip_switch(const SwitchLook& look) {
  const bool turning_on = controls::timer_interval(look.timer) == 0;
  controls::set_timer_interval(look.timer, turning_on ? 100 : 0);
  controls::play_clip(turning_on ? ui::assets::clip_switch_on() : ui::assets::clip_switch_off());
  controls::set_text(look.caption_control, turning_on ? look.on_caption : look.off_caption, look.caption_property);
  controls::set_number(look.caption_control, look.colour_property, turning_on ? controls::kGreen : controls::kBlue);
}

ChainResult world_map_encounter_address(GameProcessId game) {
  namespace layout = game_layout;
  return walk_pointer_chain(game, layout::kRootPointer,
                            {layout::kSecondPointerOffset, layout::kPartyTableOffset, layout::kEncounterMemberSlot},
                            layout::kWorldMapEncounterOffset);
}

}  // namespace

// No game test: the check box is disabled while no game is attached.
void toggle_world_map_encounters() { flip_switch(kWorldMapSwitch); }

void world_map_encounter_tick() {
  // Written only while the game's data is there, as every write.
  const GameProcessId game = game_process_id();
  const ChainResult field = game_data_present(game) ? world_map_encounter_address(game) : ChainResult{};
  if (field.address) write_game_value(game, *field.address, 0);
}

// The key acts on an attached game only, which the hot keys see to.
void flip_maze_switch(GameProcessId) { flip_switch(kMazeSwitch); }

void maze_encounter_tick() {
  // Written only while the game's data is there, as every write.
  const GameProcessId game = game_process_id();
  if (!game_data_present(game)) return;
  set_battle_end_flag(game);
}

}  // namespace trainer
