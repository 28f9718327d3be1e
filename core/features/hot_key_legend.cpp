// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/hot_key_legend.h"

#include <array>
#include <optional>
#include <string>

#include "core/features/control_access.h"
#include "core/features/hot_keys.h"
#include "runtime/api.h"

namespace trainer {
namespace {

// The lines' own colour and caption, as the window was loaded with them.
std::array<std::optional<std::int32_t>, kHotKeys.size()> own_colours{};
std::array<std::optional<std::string>, kHotKeys.size()> own_captions{};

// "F1：开关" becomes "F1被占用", "W键：往上瞬移" "W键被占用": the key's own name
// stays, and the line is no wider than before.
std::string taken_caption(const std::string& own) {
  const std::size_t colon = own.find("：");
  return (colon == std::string::npos ? own : own.substr(0, colon)) + "被占用";
}

bool taken(HotKey key) {
  const std::int32_t identifier = hot_key_identifier(key);
  // A key refused when it was registered has no identifier, and never works.
  return identifier == 0 || rt::hot_key_taken(identifier);
}

}  // namespace

void show_taken_hot_keys() {
  for (std::size_t key = 0; key < kHotKeys.size(); ++key) {
    const std::uint32_t line = kHotKeys[key].legend_line;
    if (!own_colours[key]) own_colours[key] = controls::number(line, controls::kTransLabelColour);
    if (!own_captions[key]) own_captions[key] = controls::text(line);
    const bool is_taken = taken(kHotKeys[key].key);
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
  for (const HotKeyRow& row : kHotKeys) {
    store_hot_key_identifier(row.key, rt::register_hot_key(receiver, label, 0, row.virtual_key));
  }
  show_taken_hot_keys();
  rt::watch_taken_hot_keys(&show_taken_hot_keys);
}

}  // namespace trainer
