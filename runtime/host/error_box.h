// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime error box: how a fatal runtime error reaches the user.
//
// In the test programs, with the environment variable TRAINER_ERROR_BOX_ECHO
// set, the box is not shown: its caption, a line break and its text go to
// standard error instead, so that tests can read what the user would have
// seen. The trainer itself never reads that variable: the test programs link
// their own error_box_echo_requested() (tests/support/test_hooks.cpp). The
// program's own, which always says no, is alone in its file of the host's
// library (error_box_echo.cpp), so the linker takes it from the library only
// when no object of the program defines it: a choice made at link time that
// works alike for every executable format.
#pragma once

#include <string>

namespace rt {

inline constexpr const char* kErrorBoxCaption = "错误";
inline constexpr const char* kErrorBoxEchoVariable = "TRAINER_ERROR_BOX_ECHO";

// Whether to echo instead of showing the box (see above).
bool error_box_echo_requested();

// Installs the box, the event suppression and the shutdown as the fatal hooks.
void install_error_box();

// Shows the box (or echoes it) and waits until it is closed.
void show_error_box(const std::string& text);

}  // namespace rt
