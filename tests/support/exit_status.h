// SPDX-License-Identifier: GPL-3.0-or-later
// The exit status a death test sees when the program ends with _Exit(-1), as
// the runtime's fatal error ends it: Linux keeps the low eight bits of the
// status (255), Windows the whole 32-bit exit code (-1 as GoogleTest reads it).
#pragma once

namespace test_support {

#ifdef _WIN32
inline constexpr int kStatusOfExitMinusOne = -1;
#else
inline constexpr int kStatusOfExitMinusOne = 255;
#endif

}  // namespace test_support
