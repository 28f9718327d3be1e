// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/guide_page.h"

#include <algorithm>
#include <cstring>

#ifndef TRAINER_BUILT_GUIDE_FOLDER
#error "TRAINER_BUILT_GUIDE_FOLDER names the folder the build renders the guide into"
#endif

namespace trainer {
namespace {

// The record: a tag that the install finds in the program file, then the
// folder's name, ended by a zero byte, in room of a fixed size (the file's
// layout must not change when the install rewrites it). Written in the data
// of the program, and read at run time through a volatile pointer, so that
// the compiler keeps the bytes as they are in the file instead of folding
// the built folder's name into the code that reads it.
constexpr std::size_t kRecordSize = 4096;
#define TRAINER_GUIDE_RECORD_TAG "veldaran3-trainer guide folder="
constexpr std::size_t kTagSize = sizeof TRAINER_GUIDE_RECORD_TAG - 1;
[[gnu::used]] char guide_record[kRecordSize] = TRAINER_GUIDE_RECORD_TAG TRAINER_BUILT_GUIDE_FOLDER;
static_assert(sizeof TRAINER_GUIDE_RECORD_TAG TRAINER_BUILT_GUIDE_FOLDER < kRecordSize,
              "the build folder's name is too long for the guide record");

// The tag to look for in a file, put together at run time: as one string
// constant it would be found in this program's own file a second time.
std::string record_tag() {
  std::string tag = "veldaran3-trainer guide ";
  tag += "folder=";
  return tag;
}

// Where the one record starts in the bytes; none when there is none or more.
std::optional<std::size_t> record_offset(const std::vector<char>& program) {
  const std::string tag = record_tag();
  const auto first = std::search(program.begin(), program.end(), tag.begin(), tag.end());
  if (first == program.end()) return std::nullopt;
  const auto second = std::search(first + 1, program.end(), tag.begin(), tag.end());
  if (second != program.end()) return std::nullopt;
  const auto offset = static_cast<std::size_t>(first - program.begin());
  if (program.size() - offset < kRecordSize) return std::nullopt;
  return offset;
}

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

std::filesystem::path guide_folder() {
  const volatile char* record = guide_record;
  std::string folder;
  for (std::size_t i = kTagSize; i < kRecordSize && record[i] != '\0'; ++i) folder += record[i];
  return folder;
}

std::string guide_page_address(const std::filesystem::path& folder, std::string_view section) {
  const std::filesystem::path page = folder.lexically_normal() / (std::string(section) + ".html");
  return "file://" + percent_encoded(page.string());
}

std::string guide_page_address(std::string_view section) { return guide_page_address(guide_folder(), section); }

std::optional<std::filesystem::path> guide_folder_recorded_in(const std::vector<char>& program) {
  const std::optional<std::size_t> offset = record_offset(program);
  if (!offset) return std::nullopt;
  const char* name = program.data() + *offset + kTagSize;
  return std::filesystem::path(std::string(name, strnlen(name, kRecordSize - kTagSize)));
}

bool record_guide_folder(std::vector<char>& program, const std::filesystem::path& folder, std::string& error) {
  const std::optional<std::size_t> offset = record_offset(program);
  if (!offset) {
    error = "the program file holds no single guide record";
    return false;
  }
  const std::string name = folder.lexically_normal().string();
  if (!folder.is_absolute()) {
    error = "the guide folder " + name + " is not an absolute path";
    return false;
  }
  if (name.size() >= kRecordSize - kTagSize || name.find('\0') != std::string::npos) {
    error = "the guide folder's name is too long for the program's record: " + name;
    return false;
  }
  char* room = program.data() + *offset + kTagSize;
  std::memset(room, 0, kRecordSize - kTagSize);
  std::memcpy(room, name.data(), name.size());
  return true;
}

}  // namespace trainer
