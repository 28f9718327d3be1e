// SPDX-License-Identifier: GPL-3.0-or-later
// Windows virtual-key codes as X keysyms. The runtime speaks virtual-key codes
// (F1 is 0x70, the letters are 0x41..0x5A); X grabs keys by keycode, which we
// find from the keysym through the server's current keyboard mapping.
#pragma once

#include <cstdint>

namespace platform::x11 {

// The keysym a virtual-key code stands for, or 0 when it has none on X.
// Letters map to their lower-case keysyms, the symbols on an unshifted key.
std::uint32_t keysym_for_virtual_key(std::uint32_t virtual_key);

}  // namespace platform::x11
