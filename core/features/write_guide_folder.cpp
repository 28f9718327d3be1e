// SPDX-License-Identifier: GPL-3.0-or-later
// Run by the install: writes the folder it installed the guide into into the
// installed program file, whose link buttons then open the guide there.
//   write_guide_folder <program file> <guide folder>
// The file is rewritten in place (same size, same permissions).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/features/guide_page.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: write_guide_folder <program file> <guide folder>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<char> program((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    std::fprintf(stderr, "write_guide_folder: cannot read %s\n", argv[1]);
    return 1;
  }
  in.close();
  std::string error;
  // An install prefix given as a relative path is relative to where the
  // install runs.
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::absolute(argv[2], ignored);
  if (!trainer::record_guide_folder(program, folder, error)) {
    std::fprintf(stderr, "write_guide_folder: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::fstream out(argv[1], std::ios::binary | std::ios::in | std::ios::out);
  out.write(program.data(), static_cast<std::streamsize>(program.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "write_guide_folder: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
