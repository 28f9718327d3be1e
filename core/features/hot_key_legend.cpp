#include "core/features/hot_key_legend.h"

#include <array>
#include <optional>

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

// The lines' own colour, as the window was loaded with it.
std::array<std::optional<std::int32_t>, 6> own_colours{};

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
    const std::int32_t colour = taken(key) ? kTakenKeyColour : *own_colours[key];
    if (controls::number(line, controls::kTransLabelColour) != colour) {
      controls::set_number(line, controls::kTransLabelColour, colour);
    }
  }
}

void register_hot_keys(std::int32_t receiver, std::int32_t label) {
  own_colours = {};
  for (std::size_t i = 0; i < kHotKeyVirtualKeys.size(); ++i) {
    store_hot_key_identifier(static_cast<HotKey>(i), rt::register_hot_key(receiver, label, 0, kHotKeyVirtualKeys[i]));
  }
  show_taken_hot_keys();
  rt::watch_taken_hot_keys(&show_taken_hot_keys);
}

}  // namespace trainer
