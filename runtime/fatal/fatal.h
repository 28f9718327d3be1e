// SPDX-License-Identifier: GPL-3.0-or-later
// Fatal runtime errors: the one way the runtime reports a failure of its own.
//
// fatal_error() raises the event-suppression counter, builds the error text,
// hands it to the installed reporter (the host installs the "错误" message box;
// without a host the text goes to standard error), runs the shutdown without
// the program's clean-up routine and ends the process with exit code -1
// (seen as 255 by a Linux parent).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rt {

// "运行时出错!\r\n\r\n" + optional "错误代码：n\r\n\r\n" + optional "错误信息：message\r\n".
std::string runtime_error_text(int number, std::string_view message);

// The host's hooks: show the box, and shut down on the way out (-1).
struct FatalHooks {
  std::function<void()> suppress_events;                // raise the event-suppression counter
  std::function<void(const std::string& text)> show_box;  // blocks until closed
  std::function<void(int exit_code)> shutdown;          // does not run the clean-up routine
};
void install_fatal_hooks(FatalHooks hooks);

[[noreturn]] void fatal_error(int number, std::string_view message);

// raise_runtime_error n: the table message for n (6: "调用DLL命令后发现堆栈错误").
[[noreturn]] void raise_runtime_error(int number);

}  // namespace rt
