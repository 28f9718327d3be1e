// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the address the start window's link button for a section opens in
// the trainer program file at the given path (from the guide folder recorded
// in it): the shell tests ask it for the built, the installed and the
// packaged program, and check that the page is there. With a root folder, the
// address is that of the page under it (a package unpacked there).
//   guide_address <program path> <section> [<root folder>]
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/features/guide_page.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: guide_address <program path> <section> [<root folder>]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<char> program((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto folder = trainer::guide_folder_recorded_in(program);
  if (!folder) {
    std::fprintf(stderr, "guide_address: %s holds no single guide record\n", argv[1]);
    return 1;
  }
  const std::filesystem::path root = argc == 4 ? argv[3] : "/";
  std::printf("%s\n", trainer::guide_page_address(root / folder->relative_path(), argv[2]).c_str());
  return 0;
}
