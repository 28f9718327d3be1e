// SPDX-License-Identifier: GPL-3.0-or-later
// Where the start window's link buttons send the browser: the guide's pages
// beside the program, wherever the program lies, as one valid file address.
#include "core/features/guide_page.h"

#include <gtest/gtest.h>

#include <string>

namespace trainer {
namespace {

TEST(GuidePage, LiesInTheDocFolderBesideTheProgramsFolder) {
  struct Case {
    const char* program;
    std::string_view section;
    const char* address;
  };
  const Case cases[] = {
      // The Debian package.
      {"/usr/bin/veldaran3-trainer", kDownloadSection,
       "file:///usr/share/doc/veldaran3-trainer/download.html"},
      {"/usr/bin/veldaran3-trainer", kCommunitySection,
       "file:///usr/share/doc/veldaran3-trainer/community.html"},
      // An install into a prefix.
      {"/home/player/.local/bin/veldaran3-trainer", kDownloadSection,
       "file:///home/player/.local/share/doc/veldaran3-trainer/download.html"},
      // The build tree: the program in core/program, the pages in core/share.
      {"/src/trainer/build/core/program/veldaran3-trainer", kCommunitySection,
       "file:///src/trainer/build/core/share/doc/veldaran3-trainer/community.html"},
      // Folders named with "..", "." or doubled slashes come out plain.
      {"/opt/t/./bin//veldaran3-trainer", kDownloadSection, "file:///opt/t/share/doc/veldaran3-trainer/download.html"},
      {"/opt/t/lib/../bin/veldaran3-trainer", kDownloadSection,
       "file:///opt/t/share/doc/veldaran3-trainer/download.html"},
      // Blanks, "#", "%", "?" and non-ASCII names are percent-encoded: none
      // of them can end the path or start a fragment, and the address stays
      // ASCII on its way through the system's ANSI interface.
      {"/home/a b/.local/bin/veldaran3-trainer", kDownloadSection,
       "file:///home/a%20b/.local/share/doc/veldaran3-trainer/download.html"},
      {"/tmp/x#y%z?w/bin/veldaran3-trainer", kDownloadSection,
       "file:///tmp/x%23y%25z%3Fw/share/doc/veldaran3-trainer/download.html"},
      {"/home/玩家/bin/veldaran3-trainer", kDownloadSection,
       "file:///home/%E7%8E%A9%E5%AE%B6/share/doc/veldaran3-trainer/download.html"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(guide_page_address(c.program, c.section), c.address) << c.program;
  }
}

TEST(GuidePage, ForThisProgramFollowsItsOwnPath) {
  // This test program stands in for the trainer: its own path, through
  // /proc/self/exe, decides the address.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(guide_page_address(kDownloadSection), guide_page_address(self, kDownloadSection));
  EXPECT_EQ(guide_folder(self), (self.parent_path().parent_path() / "share/doc/veldaran3-trainer").lexically_normal());
}

}  // namespace
}  // namespace trainer
