// The runtime error box: how a fatal runtime error reaches the user.
//
// With the environment variable TRAINER_ERROR_BOX_ECHO set, the box is not
// shown: its caption, a line break and its text go to standard error instead,
// so that tests can read what the user would have seen.
#pragma once

#include <string>

namespace rt {

inline constexpr const char* kErrorBoxCaption = "错误";
inline constexpr const char* kErrorBoxEchoVariable = "TRAINER_ERROR_BOX_ECHO";

// Installs the box, the event suppression and the shutdown as the fatal hooks.
void install_error_box();

// Shows the box (or echoes it) and waits until it is closed.
void show_error_box(const std::string& text);

}  // namespace rt
