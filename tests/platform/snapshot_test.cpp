// SPDX-License-Identifier: GPL-3.0-or-later
// The process list: the entry record's size check, and executable file names
// as Windows would report them, native and Wine-style.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>

#include "game/client/stand_in_game.h"
#include "platform/linux/process/process_snapshot.h"
#include "platform/win_types.h"
#include "tests/platform/routines.h"

namespace {

using platform::win::ProcessEntry32;
using test_support::kernel32;
using test_support::word;
namespace error = platform::win::error;

// Every entry of a fresh snapshot, by process id.
std::map<std::uint32_t, std::string> list_processes() {
  std::map<std::uint32_t, std::string> names;
  // One snapshot is taken; First and Next then walk that same handle.
  const platform::Word snapshot = kernel32("CreateToolhelp32Snapshot", {platform::win::kSnapProcess, 0});
  EXPECT_NE(snapshot, platform::win::kInvalidHandleValue);
  ProcessEntry32 entry{};
  // The size must be set before Process32First, because a record of any other size is refused.
  entry.size = sizeof entry;
  // The walk runs until a call returns 0; a process id seen twice keeps the name of its last
  // entry.
  for (platform::Word more = kernel32("Process32First", {snapshot, word(&entry)}); more != 0;
       more = kernel32("Process32Next", {snapshot, word(&entry)})) {
    names[entry.process_id] = entry.exe_file;
  }
  // The walk must end because the entries ran out, not through some other failure.
  EXPECT_EQ(platform::last_error(), error::kNoMoreFiles);
  EXPECT_EQ(kernel32("CloseHandle", {snapshot}), 1u);
  return names;
}

// The name is checked against /proc/self/comm, which the kernel cuts to 15 bytes and ends with a
// newline; the full name must start with it.
TEST(ProcessSnapshot, ListsTheCallingProcessUnderItsName) {
  char comm[32] = {};
  std::FILE* file = std::fopen("/proc/self/comm", "r");
  ASSERT_NE(file, nullptr);
  ASSERT_NE(std::fgets(comm, sizeof comm, file), nullptr);
  std::fclose(file);
  // fgets keeps the trailing newline; strcspn finds it, or the terminator when there is none, so
  // the string is cut there either way.
  comm[std::strcspn(comm, "\n")] = '\0';
  const auto names = list_processes();
  // The calling process must appear under its own process id.
  ASSERT_TRUE(names.contains(static_cast<std::uint32_t>(getpid())));
  // The test binary's name is longer than 15 bytes, so it is completed from the command line.
  EXPECT_TRUE(names.at(static_cast<std::uint32_t>(getpid())).starts_with(comm));
  EXPECT_EQ(names.at(static_cast<std::uint32_t>(getpid())), "platform_snapshot_tests");
}

TEST(ProcessSnapshot, EntryRecordOfAnotherSizeIsRefused) {
  const platform::Word snapshot = kernel32("CreateToolhelp32Snapshot", {platform::win::kSnapProcess, 0});
  ASSERT_NE(snapshot, platform::win::kInvalidHandleValue);
  // Zero, the sizes one either side of 296, and two larger sizes must each fail without filling
  // the entry.
  for (platform::win::DWORD size : {0u, 295u, 297u, 304u, 556u}) {
    ProcessEntry32 entry{};
    entry.size = size;
    // Clearing the last error first means the check below sees only the value this call set.
    platform::set_last_error(0);
    EXPECT_EQ(kernel32("Process32First", {snapshot, word(&entry)}), 0u) << size;
    EXPECT_EQ(platform::last_error(), error::kBadLength) << size;
    // The id stays at the zero from value initialization, which shows nothing was written into the
    // record.
    EXPECT_EQ(entry.process_id, 0u) << size;
  }
  ProcessEntry32 entry{};
  // 296 is the one size that succeeds, and the snapshot still yields its first entry after the
  // refusals.
  entry.size = 296;
  EXPECT_EQ(kernel32("Process32First", {snapshot, word(&entry)}), 1u);
  EXPECT_NE(entry.process_id, 0u);
  EXPECT_EQ(kernel32("CloseHandle", {snapshot}), 1u);
}

TEST(ProcessSnapshot, OnlyProcessSnapshotsAreOffered) {
  platform::set_last_error(0);
  EXPECT_EQ(kernel32("CreateToolhelp32Snapshot", {0x8 /* modules */, 0}), platform::win::kInvalidHandleValue);
  EXPECT_EQ(platform::last_error(), error::kInvalidParameter);
}

TEST(ProcessSnapshot, HandleOfAnotherKindIsNotASnapshot) {
  // This is a valid handle of the process kind, so it must be refused because of its kind, not as
  // the invalid-handle value.
  const platform::Word process = kernel32("OpenProcess", {platform::win::kProcessAllAccess, 0, static_cast<platform::Word>(getpid())});
  ASSERT_NE(process, 0u);
  ProcessEntry32 entry{};
  entry.size = sizeof entry;
  platform::set_last_error(0);
  EXPECT_EQ(kernel32("Process32First", {process, word(&entry)}), 0u);
  EXPECT_EQ(platform::last_error(), error::kInvalidHandle);
  EXPECT_EQ(kernel32("CloseHandle", {process}), 1u);
}

TEST(WindowsFileName, CutNamesAreCompletedFromTheCommandLine) {
  struct Case {
    const char* comm;
    const char* first_argument;
    const char* name;
  };
  // comm is kept unless it is exactly 15 bytes and the last component of the argument, split at
  // both slash and backslash, is longer and starts with it.
  const Case cases[] = {
      {"Kov3.exe", "/usr/bin/wine64", "Kov3.exe"},                                    // not cut: comm as it is
      {"VeryLongGameNam", "C:\\Games\\Kov3\\VeryLongGameName.exe", "VeryLongGameName.exe"},  // Windows path
      {"VeryLongGameNam", "/home/p/.wine/drive_c/VeryLongGameName.exe", "VeryLongGameName.exe"},
      {"VeryLongGameNam", "Z:\\home/p/mixed\\VeryLongGameName.exe", "VeryLongGameName.exe"},
      {"VeryLongGameNam", "VeryLongGameName.exe", "VeryLongGameName.exe"},  // no folder at all
      {"VeryLongGameNam", "", "VeryLongGameNam"},                          // no command line (kernel thread)
      {"VeryLongGameNam", "C:\\Games\\Other.exe", "VeryLongGameNam"},     // the command line names something else
      {"VeryLongGameNam", "C:\\Games\\VeryLongGameNam", "VeryLongGameNam"},  // exactly 15 bytes long
      {"memfd:sealed-91", "/usr/lib/systemd/systemd", "memfd:sealed-91"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::linux_os::windows_file_name(c.comm, c.first_argument), c.name) << c.comm << " / " << c.first_argument;
  }
}

// A process started under a long name has its comm cut to 15 bytes; the
// snapshot still reports the whole file name from its first argument.
TEST(ProcessSnapshot, WineStyleLongNameIsReportedWhole) {
  struct Case {
    const char* first_argument;
  };
  const Case cases[] = {{"C:\\Program Files\\Veldaran\\VeryLongGameName.exe"}, {"/opt/games/VeryLongGameName.exe"}};
  for (const Case& c : cases) {
    // Each case's game object goes out of scope before the next case starts.
    game::StandInGame game({.file_name = "VeryLongGameName.exe", .first_argument = c.first_argument, .require_only_game = false});
    const auto names = list_processes();
    ASSERT_TRUE(names.contains(game.pid()));
    EXPECT_EQ(names.at(game.pid()), "VeryLongGameName.exe") << c.first_argument;
  }
}

TEST(ProcessSnapshot, NativeProcessIsListedUnderTheNameItWasStartedAs) {
  // Mixed case is reported exactly as started, with no folding.
  game::StandInGame game({.file_name = "kOv3.ExE"});
  const auto names = list_processes();
  ASSERT_TRUE(names.contains(game.pid()));
  EXPECT_EQ(names.at(game.pid()), "kOv3.ExE");
}

}  // namespace
