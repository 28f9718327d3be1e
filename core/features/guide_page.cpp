// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/guide_page.h"

#include <system_error>

namespace trainer {
namespace {

constexpr std::string_view kDocFolder = "share/doc/veldaran3-trainer";
constexpr std::string_view kPackagedProgram = "/usr/bin/veldaran3-trainer";

bool kept_as_is(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

std::string percent_encoded(const std::string& path) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    if (kept_as_is(c)) {
      encoded += ch;
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 0x0F];
    }
  }
  return encoded;
}

}  // namespace

std::filesystem::path guide_folder(const std::filesystem::path& program) {
  return (program.parent_path() / ".." / kDocFolder).lexically_normal();
}

std::string guide_page_address(const std::filesystem::path& program, std::string_view section) {
  const std::filesystem::path page = guide_folder(program) / (std::string(section) + ".html");
  return "file://" + percent_encoded(page.string());
}

std::string guide_page_address(std::string_view section) {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !program.is_absolute()) program = kPackagedProgram;
  return guide_page_address(program, section);
}

}  // namespace trainer
