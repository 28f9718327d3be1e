// SPDX-License-Identifier: GPL-3.0-or-later
// The environment the trainer's windows run with after it started the game:
// the launcher's preloaded overlay, audit libraries, its own library folders
// and folders relative to the game's working folder go, the rest stays as it
// was, in its order.
#include "platform/linux/program_start/trainer_environment.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Entries = std::vector<std::string>;

TEST(TrainerEnvironment, DropsWhatTheLauncherMeantForTheGame) {
  const std::string steam = "/home/li/.local/share/Steam";
  struct Case {
    const char* what;
    Entries given;
    Entries expected;
  };
  const Case cases[] = {
      {"nothing to drop", {"HOME=/home/li", "DISPLAY=:0"}, {"HOME=/home/li", "DISPLAY=:0"}},
      {"the overlay, both sizes",
       {"A=1", "LD_PRELOAD=" + steam + "/ubuntu12_32/gameoverlayrenderer.so:" + steam +
                   "/ubuntu12_64/gameoverlayrenderer.so",
        "B=2"},
       {"A=1", "B=2"}},
      {"an empty preload", {"LD_PRELOAD="}, {}},
      // The Steam runtime keeps the user's own value beside its own.
      {"the user's own path kept aside",
       {"LD_LIBRARY_PATH=" + steam + "/ubuntu12_32/steam-runtime/pinned_libs_64:/opt/mine",
        "SYSTEM_LD_LIBRARY_PATH=/opt/mine"},
       {"LD_LIBRARY_PATH=/opt/mine", "SYSTEM_LD_LIBRARY_PATH=/opt/mine"}},
      {"the user had none", {"LD_LIBRARY_PATH=" + steam + "/ubuntu12_32", "SYSTEM_LD_LIBRARY_PATH="},
       {"SYSTEM_LD_LIBRARY_PATH="}},
      {"the kept value wins even over folders of the user's",
       {"SYSTEM_LD_LIBRARY_PATH=/a", "LD_LIBRARY_PATH=/b:/a"},
       {"SYSTEM_LD_LIBRARY_PATH=/a", "LD_LIBRARY_PATH=/a"}},
      // Without the kept value, Steam's own folders are recognised by name.
      {"Steam's folders dropped, the user's kept in order",
       {"LD_LIBRARY_PATH=/opt/first:" + steam + "/ubuntu12_32/steam-runtime/usr/lib/x86_64-linux-gnu:" + steam +
        "/ubuntu12_64:/opt/second:" + steam + "/steam-runtime-sniper/lib"},
       {"LD_LIBRARY_PATH=/opt/first:/opt/second"}},
      {"only Steam's folders", {"LD_LIBRARY_PATH=" + steam + "/ubuntu12_32:" + steam + "/ubuntu12_64"}, {}},
      // An empty entry would mean the current folder: the game's.
      {"empty entries", {"LD_LIBRARY_PATH=:/opt/mine::"}, {"LD_LIBRARY_PATH=/opt/mine"}},
      {"names that only look alike are kept",
       {"LD_LIBRARY_PATH=/opt/ubuntu12_32x:/opt/my-steam-runtime", "LD_PRELOAD_NOT=1", "XLD_PRELOAD=1"},
       {"LD_LIBRARY_PATH=/opt/ubuntu12_32x:/opt/my-steam-runtime", "LD_PRELOAD_NOT=1", "XLD_PRELOAD=1"}},
      // An audit library runs inside every program the loader starts, as a
      // preloaded one does.
      {"an audit library", {"LD_AUDIT=/tmp/x/audit.so", "A=1"}, {"A=1"}},
      {"preload and audit given twice", {"LD_AUDIT=/a.so", "LD_PRELOAD=/b.so", "LD_AUDIT=/c.so", "LD_PRELOAD="}, {}},
      // The kept value is read by the same rules: its empty entries, relative
      // folders and Steam's folders go too.
      {"the kept value with empty entries", {"LD_LIBRARY_PATH=/s", "SYSTEM_LD_LIBRARY_PATH=:/x::"},
       {"LD_LIBRARY_PATH=/x", "SYSTEM_LD_LIBRARY_PATH=:/x::"}},
      {"the kept value with the runtime's folder",
       {"SYSTEM_LD_LIBRARY_PATH=" + steam + "/ubuntu12_32:/z", "LD_LIBRARY_PATH=/s"},
       {"SYSTEM_LD_LIBRARY_PATH=" + steam + "/ubuntu12_32:/z", "LD_LIBRARY_PATH=/z"}},
      {"the kept value with only relative folders", {"SYSTEM_LD_LIBRARY_PATH=.:lib", "LD_LIBRARY_PATH=/s"},
       {"SYSTEM_LD_LIBRARY_PATH=.:lib"}},
      // Relative folders would mean the working folder, the game's.
      {"relative folders", {"LD_LIBRARY_PATH=.:/opt/a:lib:./x:../y:/opt/b:~/z"},
       {"LD_LIBRARY_PATH=/opt/a:/opt/b"}},
      {"only relative folders", {"LD_LIBRARY_PATH=."}, {}},
      // The loader reads the first of two; the trainer keeps one, in its place.
      {"the path given twice", {"LD_LIBRARY_PATH=/first:.", "B=2", "LD_LIBRARY_PATH=/second"},
       {"LD_LIBRARY_PATH=/first", "B=2"}},
      {"the kept value given twice",
       {"SYSTEM_LD_LIBRARY_PATH=/one", "SYSTEM_LD_LIBRARY_PATH=/two", "LD_LIBRARY_PATH=/s"},
       {"SYSTEM_LD_LIBRARY_PATH=/one", "SYSTEM_LD_LIBRARY_PATH=/two", "LD_LIBRARY_PATH=/one"}},
      {"an entry with no value", {"LD_LIBRARY_PATH", "LD_AUDIT", "C"}, {"C"}},
  };
  for (const Case& c : cases) EXPECT_EQ(trainer_environment(c.given), c.expected) << c.what;
}

}  // namespace
}  // namespace platform
