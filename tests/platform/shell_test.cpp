// SPDX-License-Identifier: GPL-3.0-or-later
// StrToIntExA and ShellExecuteA.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/win_types.h"
#include "tests/platform/routines.h"

namespace {

using platform::Word;
using test_support::call;
using test_support::word;

TEST(StrToIntExA, ReadsDecimalAndPrefixedHexadecimalNumbers) {
  struct Case {
    const char* text;
    platform::win::DWORD flags;
    Word returned;
    std::int32_t result;  // what the result variable holds afterwards (it starts at 99)
  };
  const Case cases[] = {
      {"0x640D80", 1, 1, 0x640D80},
      {"0x640d80", 1, 1, 0x640D80},
      {"0X1b8c", 1, 1, 0x1B8C},
      {"0x0", 1, 1, 0},
      {"  0x10", 1, 1, 16},            // leading blanks are passed over
      {"-0x10", 1, 1, -16},
      {"0xFFFFFFFF", 1, 1, -1},        // a 32-bit result variable
      {"0x100000005", 1, 1, 5},        // kept modulo 2^32
      {"0x12zz", 1, 1, 0x12},          // the number ends at the first non-digit
      {"0x0x10", 1, 1, 0},
      {"0x", 1, 0, 99},                // no digit after the prefix
      {"0xg", 1, 0, 99},
      {"0x 1", 1, 0, 99},
      {"0x-1", 1, 0, 99},
      {"", 1, 0, 99},
      {"123", 1, 1, 123},              // decimal still allowed
      {"0x10", 0, 1, 0},               // without the hex flag "0x10" is the decimal 0
      {"abc", 0, 0, 99},
  };
  for (const Case& c : cases) {
    std::int32_t result = 99;
    platform::set_last_error(0);
    EXPECT_EQ(call("shlwapi.dll", "StrToIntExA", {word(c.text), c.flags, word(&result)}), c.returned) << c.text;
    EXPECT_EQ(result, c.result) << c.text;
  }
  std::int32_t result = 0;
  EXPECT_EQ(call("shlwapi.dll", "StrToIntExA", {0, 1, word(&result)}), 0u);
  EXPECT_EQ(call("shlwapi.dll", "StrToIntExA", {word("0x1"), 1, 0}), 0u);
}

// A stand-in xdg-open in a private folder on PATH: it writes each argument it
// gets on a line of its own, after their count, into a FIFO the test reads.
class ShellExecute : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/shell-test-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    fifo_ = folder_ + "/arguments";
    ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
    const std::string script = folder_ + "/xdg-open";
    std::ofstream(script) << "#!/bin/sh\n{ printf 'argc=%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
                          << fifo_ << "'\n";
    ASSERT_EQ(chmod(script.c_str(), 0700), 0);
    old_path_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", (folder_ + ":/usr/bin:/bin").c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", old_path_.c_str(), 1);
    unlink((folder_ + "/xdg-open").c_str());
    unlink(fifo_.c_str());
    rmdir(folder_.c_str());
  }

  // One write of the stand-in, read whole (waits for it up to a minute).
  std::string next_message() {
    const int fd = open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
    std::string text;
    pollfd watched{fd, POLLIN, 0};
    while (poll(&watched, 1, 60000) > 0) {
      char buffer[512];
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 && !text.empty()) {
        break;  // the writer has closed
      } else if (n < 0 && errno != EAGAIN) {
        break;
      }
    }
    close(fd);
    return text;
  }

  Word shell_execute(const char* operation, const char* file, const char* parameters) {
    return call("Shell32.dll", "ShellExecuteA", {0, word(operation), word(file), word(parameters), 0, 1});
  }

  std::string folder_;
  std::string fifo_;
  std::string old_path_;
};

TEST_F(ShellExecute, TheAddressReachesTheDesktopBrowserAsOneArgument) {
  // Shell syntax in the address stays text: nothing in it runs.
  const std::string marker = folder_ + "/ran";
  const std::string address = "http://example.invalid/a b;touch " + marker + " $(touch " + marker + ")&x='1'";
  EXPECT_GT(shell_execute("open", "iexplore.exe", address.c_str()), 32u);
  EXPECT_EQ(next_message(), "argc=1\n" + address + "\n");
  EXPECT_NE(access(marker.c_str(), F_OK), 0) << "part of the address ran as a command";
}

TEST_F(ShellExecute, FailuresAreReportedAsWindowsDoes) {
  EXPECT_EQ(shell_execute("edit", "iexplore.exe", "http://example.invalid/"), platform::win::shell_result::kNoAssociation);
  EXPECT_EQ(shell_execute("open", "iexplore.exe", "--help"), platform::win::shell_result::kFileNotFound);
  setenv("PATH", "/nonexistent", 1);
  EXPECT_EQ(shell_execute("open", "iexplore.exe", "http://example.invalid/"), platform::win::shell_result::kFileNotFound);
}

}  // namespace
