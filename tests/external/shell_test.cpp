// SPDX-License-Identifier: GPL-3.0-or-later
// What the table's ShellExecuteA refuses on every system, before anything is
// started: any operation but opening (so no request for administrator
// rights), the browser without an address, parameters for anything but the
// browser, and nothing to open.
#include <gtest/gtest.h>

#include "platform/win_types.h"
#include "runtime/api.h"
#include "runtime/external/external.h"

namespace {

namespace result = platform::win::shell_result;

TEST(ShellExecute, RefusesWhatIsNotOpeningAPageOrAFile) {
  rt::external::initialize({{"", "ShellExecuteA"}});
  struct Case {
    const char* operation;
    const char* file;
    const char* parameters;
    platform::Word result;
  };
  const Case cases[] = {
      {"runas", "iexplore.exe", "https://example.org/", result::kNoAssociation},
      {"RunAs", "cmd.exe", "", result::kNoAssociation},
      {"print", "guide.html", "", result::kNoAssociation},
      {"open", "iexplore.exe", "", result::kNoAssociation},
      {"open", "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE", nullptr, result::kNoAssociation},
      {"open", "cmd.exe", "/c exit", result::kNoAssociation},
      {"open", "", "", result::kFileNotFound},
      {nullptr, nullptr, "https://example.org/", result::kFileNotFound},
  };
  const auto word = [](const char* text) { return reinterpret_cast<platform::Word>(text); };
  for (const Case& c : cases) {
    EXPECT_EQ(rt::call_external_function(0, {0, word(c.operation), word(c.file), word(c.parameters), 0, 1}), c.result)
        << (c.operation ? c.operation : "(none)") << " " << (c.file ? c.file : "(none)");
  }
  rt::external::shutdown();
}

}  // namespace
