// SPDX-License-Identifier: GPL-3.0-or-later
// Where the start window's link buttons send the browser: the guide's pages
// in the folder recorded in the program file, as one valid file address, and
// the record the install rewrites.
#include "core/features/guide_page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace trainer {
namespace {

TEST(GuidePage, AddressIsThePageInTheFolder) {
  struct Case {
    const char* folder;
    std::string_view section;
    const char* address;
  };
  const Case cases[] = {
      // The Debian package.
      {"/usr/share/doc/veldaran3-trainer", kDownloadSection, "file:///usr/share/doc/veldaran3-trainer/download.html"},
      {"/usr/share/doc/veldaran3-trainer", kCommunitySection,
       "file:///usr/share/doc/veldaran3-trainer/community.html"},
      // Folders named with "..", "." or doubled slashes come out plain.
      {"/opt/t/./share//doc/v", kDownloadSection, "file:///opt/t/share/doc/v/download.html"},
      {"/opt/t/lib/../share/doc/v", kDownloadSection, "file:///opt/t/share/doc/v/download.html"},
      // Blanks, "#", "%", "?" and non-ASCII names are percent-encoded: none
      // of them can end the path or start a fragment, and the address stays
      // ASCII on its way through the system's ANSI interface.
      {"/home/a b/.local/share/doc/v", kDownloadSection, "file:///home/a%20b/.local/share/doc/v/download.html"},
      {"/tmp/x#y%z?w/doc", kDownloadSection, "file:///tmp/x%23y%25z%3Fw/doc/download.html"},
      {"/home/玩家/doc", kDownloadSection, "file:///home/%E7%8E%A9%E5%AE%B6/doc/download.html"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(guide_page_address(c.folder, c.section), c.address) << c.folder;
  }
}

std::vector<char> own_program_file() {
  std::ifstream in("/proc/self/exe", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// This test program carries the record as the trainer does: what it reads at
// run time is what its file holds, and a rewritten file holds the new folder
// in the same number of bytes.
TEST(GuidePage, RecordInTheProgramFileIsWhatTheProgramReads) {
  std::vector<char> program = own_program_file();
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(guide_folder_recorded_in(program), guide_folder());
  EXPECT_TRUE(guide_folder().is_absolute()) << guide_folder();

  const std::size_t size = program.size();
  std::string error;
  ASSERT_TRUE(record_guide_folder(program, "/home/a b/.local/share/doc/veldaran3-trainer", error)) << error;
  EXPECT_EQ(program.size(), size);
  EXPECT_EQ(guide_folder_recorded_in(program), "/home/a b/.local/share/doc/veldaran3-trainer");
  // A shorter folder leaves nothing of the longer one behind.
  ASSERT_TRUE(record_guide_folder(program, "/usr/share/doc/veldaran3-trainer", error)) << error;
  EXPECT_EQ(guide_folder_recorded_in(program), "/usr/share/doc/veldaran3-trainer");
}

TEST(GuidePage, RecordIsNotWrittenWhereItCannotBeRead) {
  const std::vector<char> program = own_program_file();
  std::string error;

  // No record (another file), two records (which one would the program read?).
  std::vector<char> none(program.begin(), program.begin() + 16);
  EXPECT_FALSE(guide_folder_recorded_in(none));
  EXPECT_FALSE(record_guide_folder(none, "/usr/share/doc/veldaran3-trainer", error));
  std::vector<char> twice = program;
  twice.insert(twice.end(), program.begin(), program.end());
  EXPECT_FALSE(guide_folder_recorded_in(twice));
  EXPECT_FALSE(record_guide_folder(twice, "/usr/share/doc/veldaran3-trainer", error));

  // A relative folder would depend on where the program runs; a name too
  // long for the record would be cut short.
  std::vector<char> copy = program;
  EXPECT_FALSE(record_guide_folder(copy, "share/doc/veldaran3-trainer", error));
  EXPECT_FALSE(record_guide_folder(copy, "/" + std::string(5000, 'x'), error));
  EXPECT_NE(error, "");
  EXPECT_EQ(copy, program);
}

}  // namespace
}  // namespace trainer
