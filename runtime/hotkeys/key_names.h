// SPDX-License-Identifier: GPL-3.0-or-later
// Keys by the names a player knows them by (F1, W, Space), for messages.
#pragma once

#include <cstdint>
#include <string>

namespace rt::hotkeys {

// The name of a virtual-key code: "F1".."F24", "A".."Z", "0".."9", a few named
// keys, or "key 0x.." for any other code. Modifier codes (as register_hot_key
// takes them) come first: "Ctrl+Shift+W".
std::string key_name(std::int32_t modifier_code, std::int32_t virtual_key);

}  // namespace rt::hotkeys
