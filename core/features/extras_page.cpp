// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/extras_page.h"

#include <string_view>

#include "core/features/control_access.h"
#include "core/features/held_values.h"
#include "core/game/game_data.h"
#include "core/game/game_memory.h"
#include "core/game/pointer_chain.h"
#include "runtime/api.h"
#include "ui/assets/assets.h"
#include "ui/ids/ids.h"

namespace trainer {
namespace {

using controls::play_clip;
using controls::set_text;

std::array<std::int32_t, 6> hot_key_identifiers{};

// Where the values of the extras page and the hot keys live.
ChainResult money_address(GameProcessId game) { return walk_pointer_chain(game, "640D80", {"50"}, "4"); }
ChainResult world_map_encounter_address(GameProcessId game) {
  return walk_pointer_chain(game, "640d80", {"50", "1b8c", "0"}, "ec");
}
ChainResult battle_end_flag_address(GameProcessId game) { return walk_pointer_chain(game, "63f790", {}, "3300"); }

// The two positions the moves change: position 1 behind 0x640D7C and +0x32C,
// position 2 behind 0x640D84.
enum class Axis { x, y };
ChainResult position_1(GameProcessId game, Axis axis) {
  return walk_pointer_chain(game, "640d7c", {"32c"}, axis == Axis::x ? "4" : "8");
}
ChainResult position_2(GameProcessId game, Axis axis) {
  return walk_pointer_chain(game, "640d84", {}, axis == Axis::x ? "68" : "6c");
}

// Reads the position once, and when `moves` allows it writes it back with the
// step added (32-bit wrap) to the same address. A position that cannot be read
// is left alone.
template <typename Allowed>
void move(GameProcessId game, const ChainResult& position, Allowed moves, std::int32_t step) {
  if (!position.address) return;
  const ReadResult now = read_game_value(game, *position.address);
  if (!now.value || !moves(*now.value)) return;
  write_game_value(game, *position.address, static_cast<GameValue>(add_to_address(*now.value, step)));
}

// Flips a switch whose state is its timer's interval, with its clip, caption
// and colour.
struct SwitchLook {
  std::uint32_t timer;
  std::uint32_t caption_control;
  int caption_property;
  int colour_property;
  std::string_view on_caption;
  std::string_view off_caption;
};

void flip_switch(const SwitchLook& look) {
  const bool turning_on = controls::timer_interval(look.timer) == 0;
  controls::set_timer_interval(look.timer, turning_on ? 100 : 0);
  play_clip(turning_on ? ui::assets::clip_switch_on() : ui::assets::clip_switch_off());
  set_text(look.caption_control, turning_on ? look.on_caption : look.off_caption, look.caption_property);
  controls::set_number(look.caption_control, look.colour_property, turning_on ? controls::kGreen : controls::kBlue);
}

constexpr SwitchLook kWorldMapSwitch = {ui::ids::kWorldMapTimer, ui::ids::kWorldMapSwitch,
                                        controls::kCheckBoxCaption, controls::kCheckBoxColour,
                                        "大地图不遇敌已开启", "大地图不遇敌已关闭"};
constexpr SwitchLook kMazeSwitch = {ui::ids::kMazeTimer, ui::ids::kMazeStatusLabel, controls::kText,
                                    controls::kTransLabelColour, "状态：已开启", "状态：已关闭"};

// The world-map encounter field, while the game's data is there.
ChainResult writable_world_map_encounter_address(GameProcessId game) {
  return game_data_present(game) ? world_map_encounter_address(game) : ChainResult{};
}

void end_battle(GameProcessId game) {
  const ChainResult flag = battle_end_flag_address(game);
  if (flag.address && write_game_value(game, *flag.address, 1).written) play_clip(ui::assets::clip_battle_end());
}

}  // namespace

void read_money() {
  const GameProcessId game = game_process_id();
  if (game == 0) return;
  const ChainResult address = money_address(game);
  const ReadResult money = address.address ? read_game_value(game, *address.address) : ReadResult{};
  if (!money.value) {
    set_text(ui::ids::kMoneyStatusLabel, "提示：金钱读取失败。");
    return;
  }
  set_text(ui::ids::kMoneyEditBox, rt::to_text(rt::Value::integer(*money.value)).as_text());
  note_money_box_filled();
  play_clip(ui::assets::clip_read());
  set_text(ui::ids::kMoneyStatusLabel, "提示：金钱成功读取。");
}

void write_money() {
  const GameProcessId game = game_process_id();
  if (game == 0) return;
  const ChainResult address = game_data_present(game) ? money_address(game) : ChainResult{};
  if (address.address && !money_box_holds_value()) {
    set_text(ui::ids::kMoneyStatusLabel, "提示：请先读取金钱。");
    return;
  }
  bool written = false;
  if (address.address) {
    const std::int32_t money = rt::to_integer(rt::Value::text(controls::text(ui::ids::kMoneyEditBox)));
    written = write_game_value(game, *address.address, money).written;
  }
  if (!written) {
    set_text(ui::ids::kMoneyStatusLabel, "提示：金钱写入失败。");
    return;
  }
  play_clip(ui::assets::clip_write());
  set_text(ui::ids::kMoneyStatusLabel, "提示：金钱成功写入。");
}

// No game test: the check box is disabled while no game is attached.
void toggle_world_map_encounters() { flip_switch(kWorldMapSwitch); }

void world_map_encounter_tick() {
  const GameProcessId game = game_process_id();
  const ChainResult field = writable_world_map_encounter_address(game);
  if (field.address) write_game_value(game, *field.address, 0);
}

void maze_encounter_tick() {
  // The battle flag hangs on a pointer of its own; written only while the
  // game's data is there, as every write.
  const GameProcessId game = game_process_id();
  if (!game_data_present(game)) return;
  const ChainResult flag = battle_end_flag_address(game);
  if (flag.address) write_game_value(game, *flag.address, 1);
}

void store_hot_key_identifier(HotKey key, std::int32_t identifier) {
  hot_key_identifiers[static_cast<std::size_t>(key)] = identifier;
}

std::int32_t hot_key_identifier(HotKey key) { return hot_key_identifiers[static_cast<std::size_t>(key)]; }

void hot_key_pressed(std::int32_t identifier) {
  // Every key acts only on an attached game. A slot left 0 by a refused
  // registration never matches: the runtime's identifiers are never 0.
  const GameProcessId game = game_process_id();
  if (game == 0 || identifier == 0) return;
  auto is = [identifier](HotKey key) { return identifier == hot_key_identifier(key); };
  const auto below = [](std::int32_t bound) { return [bound](GameValue v) { return v < bound; }; };
  const auto above = [](std::int32_t bound) { return [bound](GameValue v) { return v > bound; }; };

  if (is(HotKey::maze_switch)) flip_switch(kMazeSwitch);
  // The battle flag and the positions hang on pointers of their own, which
  // another program of the game's name may have readable too: the keys that
  // write act only while the game's data is there.
  if (!game_data_present(game)) return;
  if (is(HotKey::end_battle)) end_battle(game);
  // Position 1 is moved completely before position 2 is looked up.
  if (is(HotKey::move_right)) {
    move(game, position_1(game, Axis::x), below(3350), 250);
    move(game, position_2(game, Axis::x), below(2950), 250);
  }
  if (is(HotKey::move_left)) {
    move(game, position_1(game, Axis::x), above(250), -250);
    move(game, position_2(game, Axis::x), above(250), -250);
  }
  if (is(HotKey::move_down)) {
    move(game, position_1(game, Axis::y), below(2600), 200);
    move(game, position_2(game, Axis::y), below(2200), 200);
  }
  if (is(HotKey::move_up)) {
    move(game, position_1(game, Axis::y), above(200), -200);
    move(game, position_2(game, Axis::y), above(200), -200);
  }
}

}  // namespace trainer
