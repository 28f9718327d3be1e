// SPDX-License-Identifier: GPL-3.0-or-later
// Who owns a window, by what its properties and /proc say: the trainer, a
// Windows program under Wine or Proton, another program, or nobody can tell.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/linux/x11/window_owner.h"

namespace platform::x11 {
namespace {

using Owner = WindowOwner;

TEST(WindowOwner, ProgramsByNameAndExecutable) {
  struct Case {
    const char* what;
    ProgramFacts program;
    Owner owner;
  };
  const Case cases[] = {
      {"this process", {true, "x", "/usr/bin/x"}, Owner::this_program},
      {"the game under Wine", {false, "Kov3.exe", "/usr/lib/wine/wine64-preloader"}, Owner::windows_program},
      {"a Wine name in capitals", {false, "EXPLORER.EXE", "/opt/wine/bin/wine"}, Owner::windows_program},
      {"a long Windows name cut short", {false, "SomeLongGameNam", "/usr/bin/wine64"}, Owner::windows_program},
      {"a Windows name alone", {false, "Kov3.exe", std::nullopt}, Owner::windows_program},
      {"a loader of Proton's", {false, "x", "/s/common/Proton 8.0/dist/bin/wine64-preloader"}, Owner::windows_program},
      {"any program of Proton's", {false, "x", "/c/GE-Proton9-1/files/lib64/wine/x86_64-unix/wineboot"},
       Owner::windows_program},
      {"a terminal", {false, "xterm", "/usr/bin/xterm"}, Owner::other_program},
      {"a browser in a folder named dist", {false, "firefox", "/opt/dist/firefox/firefox"}, Owner::other_program},
      {"a program named like a loader's folder", {false, "winecfg-notes", "/usr/bin/winecfg-notes"},
       Owner::other_program},
      {"\".exe\" alone is no Windows name", {false, ".exe", "/usr/bin/x"}, Owner::other_program},
      {"another user's program", {false, "xterm", std::nullopt}, Owner::unknown},
      {"a process that has gone", {false, std::nullopt, std::nullopt}, Owner::unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(classify_program(c.program), c.owner) << c.what;
}

TEST(WindowOwner, WindowsByTheirProperties) {
  // Process 42 is a terminal, 43 the game under Wine, 44 this program; any
  // other number is a process that cannot be read.
  const auto processes = [](pid_t pid) {
    switch (pid) {
      case 42: return ProgramFacts{false, "xterm", "/usr/bin/xterm"};
      case 43: return ProgramFacts{false, "Kov3.exe", "/usr/bin/wine64"};
      case 44: return ProgramFacts{true, "trainer", "/usr/bin/trainer"};
      default: return ProgramFacts{};
    }
  };
  struct Case {
    const char* what;
    WindowFacts window;
    Owner owner;
  };
  const Case cases[] = {
      {"a window of another program", {true, 42, "here", {"xterm", "XTerm"}}, Owner::other_program},
      {"no machine named", {true, 42, std::nullopt, {}}, Owner::other_program},
      {"a window that has gone", {false, 42, "here", {}, 42}, Owner::unknown},
      {"no process number", {true, std::nullopt, "here", {"xterm", "XTerm"}}, Owner::unknown},
      {"process number 0", {true, 0, "here", {}}, Owner::unknown},
      {"another machine's window", {true, 42, "elsewhere", {}}, Owner::unknown},
      {"a Wine window by its class", {true, std::nullopt, "elsewhere", {"kov3.exe", "Kov3.exe"}},
       Owner::windows_program},
      // The process that holds the window's connection decides where the
      // window's own process number tells nothing.
      {"no process number, a terminal's connection", {true, std::nullopt, "here", {}, 42}, Owner::other_program},
      {"no process number, the game's connection", {true, std::nullopt, "here", {}, 43}, Owner::windows_program},
      {"no process number, this program's connection", {true, std::nullopt, "here", {}, 44}, Owner::this_program},
      {"another machine's window through a local ssh", {true, 43, "elsewhere", {}, 42}, Owner::other_program},
      {"a process that cannot be read, a connection that can", {true, 7, "here", {}, 42}, Owner::other_program},
      {"the window's own number first", {true, 43, "here", {}, 42}, Owner::windows_program},
      {"neither can be read", {true, 7, "here", {}, 8}, Owner::unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(classify_window(c.window, "here", processes), c.owner) << c.what;
}

// The same rules on real processes: this one, a plain program, and copies of
// that program under a Windows name and as a Wine loader.
TEST(WindowOwner, RealProcesses) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("window_owner_test." + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "wine");
  const std::filesystem::path sleep_program = "/bin/sleep";
  std::filesystem::copy_file(sleep_program, folder / "Game.exe");
  std::filesystem::copy_file(sleep_program, folder / "wine" / "wine64-preloader");
  struct Case {
    std::filesystem::path program;
    Owner owner;
  };
  const Case cases[] = {
      {sleep_program, Owner::other_program},
      {folder / "Game.exe", Owner::windows_program},
      {folder / "wine" / "wine64-preloader", Owner::windows_program},
  };
  for (const Case& c : cases) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      execl(c.program.c_str(), c.program.c_str(), "30", nullptr);
      _exit(127);
    }
    // The name changes at exec: wait until the child runs the program.
    std::optional<std::string> executable;
    for (int i = 0; i < 2000 && executable != std::filesystem::canonical(c.program).string(); ++i) {
      usleep(1000);
      executable = program_facts(child).executable;
    }
    EXPECT_EQ(classify_program(program_facts(child)), c.owner) << c.program;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // Reaped: the process is gone and can no longer be told.
    EXPECT_EQ(classify_program(program_facts(child)), Owner::unknown) << c.program;
  }
  EXPECT_EQ(classify_program(program_facts(getpid())), Owner::this_program);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform::x11
