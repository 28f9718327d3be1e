// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "runtime/fatal/fatal.h"
#include "tests/support/exit_status.h"

namespace {

// One expected result per number and message pair; `text` is compared whole, so every line break
// and blank line must match.
struct Case {
  int number;
  const char* message;
  const char* text;
};

// Each part after the heading is optional: number 0 drops the code line, an empty message drops
// the message line, and a negative number such as -3 is still printed; the heading and its blank
// line come first in all four cases.
TEST(RuntimeErrorText, BuiltFromNumberAndMessage) {
  const Case cases[] = {
      {0, "", "运行时出错!\r\n\r\n"},
      {6, "调用DLL命令后发现堆栈错误", "运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈错误\r\n"},
      {0, "载入启动窗口失败", "运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n"},
      {-3, "", "运行时出错!\r\n\r\n错误代码：-3\r\n\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rt::runtime_error_text(c.number, c.message), c.text) << c.number << " " << c.message;
  }
}

// EXPECT_EXIT runs the block in a child process. The box hook prints the text to stderr inside
// BOX[...] so the death regex can match it, and the exit status must be the one test_support gives
// for an exit with -1.
TEST(RuntimeErrorText, FatalErrorEndsWithMinusOneAndShowsTheText) {
  EXPECT_EXIT(
      {
        rt::install_fatal_hooks({.suppress_events = {},
                                 .show_box = [](const std::string& t) { fprintf(stderr, "BOX[%s]", t.c_str()); },
                                 .shutdown = {}});
        rt::raise_runtime_error(6);
      },
      ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne), "BOX\\[运行时出错!\r\n\r\n错误代码：6");
}

}  // namespace
