// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/fatal/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace rt {
namespace {

FatalHooks& hooks() {
  static FatalHooks h;
  return h;
}

// Messages of raise_runtime_error by number; the program only ever raises 6.
std::string_view table_message(int number) {
  switch (number) {
    case 6:
      return "调用DLL命令后发现堆栈错误";
    default:
      return {};
  }
}

}  // namespace

std::string runtime_error_text(int number, std::string_view message) {
  std::string text = "运行时出错!\r\n\r\n";
  if (number != 0) {
    text += "错误代码：";
    text += std::to_string(number);
    text += "\r\n\r\n";
  }
  if (!message.empty()) {
    text += "错误信息：";
    text += message;
    text += "\r\n";
  }
  return text;
}

void install_fatal_hooks(FatalHooks h) { hooks() = std::move(h); }

void fatal_error(int number, std::string_view message) {
  static bool reporting = false;
  FatalHooks& h = hooks();
  if (h.suppress_events) h.suppress_events();
  // A second fatal error while the first is being reported (for example from a
  // sound thread) must not show a second box: end at once.
  if (!reporting) {
    reporting = true;
    const std::string text = runtime_error_text(number, message);
    if (h.show_box) {
      h.show_box(text);
    } else {
      std::fputs(text.c_str(), stderr);
      std::fputc('\n', stderr);
    }
    if (h.shutdown) h.shutdown(-1);
  }
  std::fflush(nullptr);
  std::_Exit(-1);
}

void raise_runtime_error(int number) { fatal_error(number, table_message(number)); }

}  // namespace rt
