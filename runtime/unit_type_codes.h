// SPDX-License-Identifier: GPL-3.0-or-later
// The type code of each kind of unit, as stored in a control record of the
// window-template segment and as part of a unit's reference. Qt-free: the
// format, the runtime's unit types, the window descriptions and the trainer's
// logic all name a type through these.
#pragma once

#include <cstdint>

namespace rt::unit_type_code {

inline constexpr std::uint32_t kWindow = 0x00010001;
inline constexpr std::uint32_t kEditBox = 0x00010005;
inline constexpr std::uint32_t kGroupBox = 0x00010009;
inline constexpr std::uint32_t kLabel = 0x0001000A;
inline constexpr std::uint32_t kButton = 0x0001000B;
inline constexpr std::uint32_t kCheckBox = 0x0001000C;
inline constexpr std::uint32_t kComboBox = 0x0001000E;
inline constexpr std::uint32_t kTimer = 0x00010020;
inline constexpr std::uint32_t kPicBtn = 0x0001002D;
inline constexpr std::uint32_t kTransLabel = 0x00020005;
inline constexpr std::uint32_t kPageControl = 0x00030002;
inline constexpr std::uint32_t kSuperBtn = 0x00040001;

}  // namespace rt::unit_type_code
