// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/hot_key_legend.h"

#include <array>
#include <optional>
#include <string>

#include "core/features/control_access.h"
#include "core/features/extras_page.h"
#include "runtime/api.h"
#include "ui/ids/ids.h"

namespace trainer {
namespace {

// The legend line of each key, in the order of the keys.
constexpr std::array<std::uint32_t, 6> kLegendLines = {
    ui::ids::kMazeKeyCaption,      ui::ids::kBattleEndCaption,  ui::ids::kMapMoveRightCaption,
    ui::ids::kMapMoveLeftCaption,  ui::ids::kMapMoveUpCaption,  ui::ids::kMapMoveDownCaption,
};

// The lines' own colour and caption, as the window was loaded with them.
std::array<std::optional<std::int32_t>, 6> own_colours{};
std::array<std::optional<std::string>, 6> own_captions{};

// "F1：开关" becomes "F1被占用", "W键：往上瞬移" "W键被占用": the key's own name
// stays, and the line is no wider than before.
std::string taken_caption(const std::string& own) {
  const std::size_t colon = own.find("：");
  return (colon == std::string::npos ? own : own.substr(0, colon)) + "被占用";
}

bool taken(std::size_t key) {
  const std::int32_t identifier = hot_key_identifier(static_cast<HotKey>(key));
  // A key refused when it was registered has no identifier, and never works.
  return identifier == 0 || rt::hot_key_taken(identifier);
}

}  // namespace

void show_taken_hot_keys() {
  for (std::size_t key = 0; key < kLegendLines.size(); ++key) {
    const std::uint32_t line = kLegendLines[key];
    if (!own_colours[key]) own_colours[key] = controls::number(line, controls::kTransLabelColour);
    if (!own_captions[key]) own_captions[key] = controls::text(line);
    const bool is_taken = taken(key);
    const std::int32_t colour = is_taken ? kTakenKeyColour : *own_colours[key];
    if (controls::number(line, controls::kTransLabelColour) != colour) {
      controls::set_number(line, controls::kTransLabelColour, colour);
    }
    const std::string caption = is_taken ? taken_caption(*own_captions[key]) : *own_captions[key];
    if (controls::text(line) != caption) controls::set_text(line, caption);
  }
}

void register_hot_keys(std::int32_t receiver, std::int32_t label) {
  own_colours = {};
  own_captions = {};
  for (std::size_t i = 0; i < kHotKeyVirtualKeys.size(); ++i) {
    store_hot_key_identifier(static_cast<HotKey>(i), rt::register_hot_key(receiver, label, 0, kHotKeyVirtualKeys[i]));
  }
  show_taken_hot_keys();
  rt::watch_taken_hot_keys(&show_taken_hot_keys);
}

}  // namespace trainer
