// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the program's own file in the memory map, as the launched trainer
// does to run itself again, also when the dynamic loader started it.
#include "platform/linux/program_start/program_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace platform {
namespace {

// The maps text follows /proc/self/maps: start-end, permissions, offset, device, inode, then a
// path padded with blanks, if any. An address is inside a mapping when start <= address < end, so
// the stack's end 0x7fff00021000 matches nothing. " (deleted)" comes back cut off and flagged in
// deleted, the escape \012 comes back as a line end, and [heap] or a line without a path gives
// nullopt.
TEST(ProgramFile, TheMappingThatHoldsAnAddressNamesItsFile) {
  const std::string maps =
      "55d0c5a00000-55d0c5a27000 r--p 00000000 fe:00 131 /usr/bin/veldaran3-trainer\n"
      "55d0c5a27000-55d0c5b00000 r-xp 00027000 fe:00 131 /usr/bin/veldaran3-trainer\n"
      "55d0c7000000-55d0c7021000 rw-p 00000000 00:00 0                          [heap]\n"
      "7f0000000000-7f0000001000 r--p 00000000 fe:00 77                         /home/li/My Games/v3 trainer\n"
      "7f0000001000-7f0000002000 r--p 00000000 fe:00 78                         /tmp/x/veldaran3-trainer (deleted)\n"
      "7f0000002000-7f0000003000 r--p 00000000 fe:00 79                         /tmp/a\\012b\n"
      "7f0000003000-7f0000004000 rw-p 00000000 00:00 0 \n"
      "7fff00000000-7fff00021000 rw-p 00000000 00:00 0                          [stack]";
  struct Case {
    const char* what;
    unsigned long address;
    std::optional<ProgramFile> expected;
  };
  const Case cases[] = {
      {"the first byte of a mapping", 0x55d0c5a00000, ProgramFile{"/usr/bin/veldaran3-trainer", false}},
      {"inside a later mapping of the file", 0x55d0c5a30000, ProgramFile{"/usr/bin/veldaran3-trainer", false}},
      {"blanks in the path", 0x7f0000000010, ProgramFile{"/home/li/My Games/v3 trainer", false}},
      {"a file removed or replaced", 0x7f0000001000, ProgramFile{"/tmp/x/veldaran3-trainer", true}},
      {"a line end in the path", 0x7f0000002000, ProgramFile{"/tmp/a\nb", false}},
      {"the heap", 0x55d0c7000000, std::nullopt},
      {"anonymous memory", 0x7f0000003000, std::nullopt},
      {"the end of a mapping is not in it", 0x7fff00021000, std::nullopt},
      {"between mappings", 0x60000000, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<ProgramFile> found = file_mapped_at(maps, c.address);
    ASSERT_EQ(found.has_value(), c.expected.has_value());
    if (found) {
      EXPECT_EQ(found->path, c.expected->path);
      EXPECT_EQ(found->deleted, c.expected->deleted);
    }
  }
  // Text with no line in the maps format gives nothing instead of failing.
  EXPECT_FALSE(file_mapped_at("not a map\n\n", 0x1000));
}

// This test was started by its path: its own file is /proc/self/exe.
TEST(ProgramFile, ThisProgramsOwnFile) {
  // The kernel's own link to the running executable is the reference; readlink writes no
  // terminating zero, so the string is built from the returned length.
  const std::optional<ProgramFile> own = program_file();
  ASSERT_TRUE(own);
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  ASSERT_GT(length, 0);
  EXPECT_EQ(own->path, std::string(path, static_cast<std::size_t>(length)));
  EXPECT_TRUE(started_by_its_path(*own));
  // Started directly rather than through the dynamic loader, so no loader is found.
  EXPECT_FALSE(loader_that_started_this());
}

TEST(ProgramFile, ProcessNames) {
  // The kernel keeps 15 bytes of a process name, so the last path part "veldaran3-trainer" (17
  // bytes) is cut to its first 15.
  EXPECT_EQ(process_name_of("/usr/bin/veldaran3-trainer"), "veldaran3-train");  // 15 bytes, as the kernel keeps
  // Only the part after the last slash counts.
  EXPECT_EQ(process_name_of("/opt/v3/trainer"), "trainer");
  EXPECT_EQ(process_name_of("trainer"), "trainer");
}

}  // namespace
}  // namespace platform
