// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the address the start window's link button for a section opens, for
// a trainer at the given path: the shell tests ask it for the installed and
// the packaged program, and check that the page is there.
//   guide_address <program path> <section>
#include <cstdio>

#include "core/features/guide_page.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: guide_address <program path> <section>\n");
    return 2;
  }
  std::printf("%s\n", trainer::guide_page_address(argv[1], argv[2]).c_str());
  return 0;
}
