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

// The lines' own look and caption, as the window was loaded with them.
struct LineLook {
  std::int32_t colour;
  std::int32_t effect;
  std::string caption;
};
std::array<std::optional<LineLook>, kHotKeys.size()> own_looks{};

void set_if_changed(std::uint32_t line, int property, std::int32_t value) {
  if (controls::number(line, property) != value) controls::set_number(line, property, value);
}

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
    if (!own_looks[key]) {
      own_looks[key] = LineLook{controls::number(line, controls::kTransLabelColour),
                                controls::number(line, controls::kTransLabelEffect), controls::text(line)};
    }
    const LineLook& own = *own_looks[key];
    const bool is_taken = taken(kHotKeys[key].key);
    set_if_changed(line, controls::kTransLabelColour, is_taken ? kTakenKeyColour : own.colour);
    set_if_changed(line, controls::kTransLabelEffect, is_taken ? kTakenKeyEffect : own.effect);
    const std::string caption = is_taken ? taken_caption(own.caption) : own.caption;
    if (controls::text(line) != caption) controls::set_text(line, caption);
  }
}

void register_hot_keys(std::int32_t receiver, std::int32_t label) {
  own_looks = {};
  for (const HotKeyRow& row : kHotKeys) {
    store_hot_key_identifier(row.key, rt::register_hot_key(receiver, label, 0, row.virtual_key));
  }
  show_taken_hot_keys();
  rt::watch_taken_hot_keys(&show_taken_hot_keys);
}

}  // namespace trainer
