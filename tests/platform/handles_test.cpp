// SPDX-License-Identifier: GPL-3.0-or-later
// Process handles are real resources: opening a process that does not exist
// fails, closing frees, and nothing leaks however often it is done.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/linux/process/handle_table.h"
#include "platform/win_types.h"
#include "tests/platform/routines.h"

namespace {

using test_support::kernel32;
namespace error = platform::win::error;
using platform::Word;

int open_descriptors() {
  int count = 0;
  DIR* folder = opendir("/proc/self/fd");
  while (const dirent* entry = readdir(folder)) count += entry->d_name[0] != '.';
  closedir(folder);
  return count - 1;  // the folder's own descriptor
}

Word open_process(Word pid) { return kernel32("OpenProcess", {platform::win::kProcessAllAccess, 0, pid}); }

// A process id that is surely not in use: a child that has been reaped.
pid_t ended_process() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status;
  waitpid(child, &status, 0);
  return child;
}

TEST(ProcessHandles, OpeningANonexistentProcessFails) {
  for (Word pid : {Word{0}, static_cast<Word>(ended_process()), Word{0x7FFFFFFF}, Word{0xFFFFFFFF}}) {
    platform::set_last_error(0);
    EXPECT_EQ(open_process(pid), 0u) << pid;
    EXPECT_EQ(platform::last_error(), error::kInvalidParameter) << pid;
  }
}

TEST(ProcessHandles, AClosedHandleIsInvalidAndEveryHandleDiffers) {
  const std::size_t before = platform::linux_os::open_handle_count();
  const Word first = open_process(static_cast<Word>(getpid()));
  const Word second = open_process(static_cast<Word>(getpid()));
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(platform::linux_os::open_handle_count(), before + 2);
  EXPECT_EQ(kernel32("CloseHandle", {first}), 1u);
  platform::set_last_error(0);
  EXPECT_EQ(kernel32("CloseHandle", {first}), 0u) << "closed twice";
  EXPECT_EQ(platform::last_error(), error::kInvalidHandle);
  // The freed slot is taken by the next handle, under a new value.
  const Word third = open_process(static_cast<Word>(getpid()));
  EXPECT_NE(third, first);
  std::int32_t value = 0;
  EXPECT_EQ(kernel32("ReadProcessMemory", {first, test_support::word(&value), test_support::word(&value), 4, 0}), 0u);
  EXPECT_EQ(platform::last_error(), error::kInvalidHandle);
  EXPECT_EQ(kernel32("CloseHandle", {second}), 1u);
  EXPECT_EQ(kernel32("CloseHandle", {third}), 1u);
  EXPECT_EQ(platform::linux_os::open_handle_count(), before);
}

TEST(ProcessHandles, NoLeakOverManyOpenAndCloseCycles) {
  // The process list keeps /proc open from its first snapshot on, and the
  // last process opened keeps its process descriptor for the next open of
  // the same id; those descriptors are no leak.
  const Word first = kernel32("CreateToolhelp32Snapshot", {platform::win::kSnapProcess, 0});
  ASSERT_NE(first, platform::win::kInvalidHandleValue);
  ASSERT_EQ(kernel32("CloseHandle", {first}), 1u);
  const Word kept = open_process(static_cast<Word>(getpid()));
  ASSERT_NE(kept, 0u);
  ASSERT_EQ(kernel32("CloseHandle", {kept}), 1u);
  // The process list also keeps the files of young processes open between
  // snapshots, as many as the machine has young processes at the time.
  const auto kept_files = [] { return static_cast<int>(platform::linux_os::kept_process_file_count()); };
  const int descriptors = open_descriptors() - kept_files();
  const std::size_t handles = platform::linux_os::open_handle_count();
  std::int32_t value = 0;
  for (int i = 0; i < 1'000'000; ++i) {
    const Word process = open_process(static_cast<Word>(getpid()));
    ASSERT_NE(process, 0u) << "cycle " << i;
    if (i % 1000 == 0) {
      ASSERT_EQ(kernel32("ReadProcessMemory",
                         {process, test_support::word(&value), test_support::word(&value), 4, 0}), 1u);
    }
    ASSERT_EQ(kernel32("CloseHandle", {process}), 1u);
  }
  // Two processes opened by turns: each open lets the other's descriptor go
  // once its handles are closed.
  for (int i = 0; i < 10'000; ++i) {
    const Word process = open_process(static_cast<Word>(i % 2 == 0 ? getppid() : getpid()));
    ASSERT_NE(process, 0u) << "cycle " << i;
    ASSERT_EQ(kernel32("CloseHandle", {process}), 1u);
  }
  for (int i = 0; i < 2000; ++i) {
    const Word snapshot = kernel32("CreateToolhelp32Snapshot", {platform::win::kSnapProcess, 0});
    ASSERT_NE(snapshot, platform::win::kInvalidHandleValue);
    ASSERT_EQ(kernel32("CloseHandle", {snapshot}), 1u);
  }
  EXPECT_EQ(open_descriptors() - kept_files(), descriptors);
  EXPECT_LE(kept_files(), 64);
  EXPECT_EQ(platform::linux_os::open_handle_count(), handles);
}

}  // namespace
