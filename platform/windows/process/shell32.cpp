// SPDX-License-Identifier: GPL-3.0-or-later
// "Shell32.dll": ShellExecuteA, for opening a web page or the guide. The
// program's texts are GBK, which the "A" routine would read in the
// machine's own code page (garbled wherever that is not 936), so they are
// converted from code page 936 and the real ShellExecuteW opens them.
// Opening the browser with an address opens the address with the player's
// own browser (Internet Explorer, which the program names, is gone from
// today's Windows). Only "open" is done: no other operation, such as one
// that asks for administrator rights, is passed on.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <string_view>

#include "platform/external_library.h"
#include "platform/win_types.h"
#include "platform/windows/process/libraries.h"

namespace platform::windows_os {
namespace {

namespace result = win::shell_result;

void* real_shell_execute = nullptr;

std::string_view text_at(Word address) {
  const char* text = reinterpret_cast<const char*>(address);
  return text == nullptr ? std::string_view() : std::string_view(text);
}

std::string lower(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

bool is_browser(std::string_view file) {
  const std::string name = lower(file.substr(file.find_last_of("/\\") + 1));
  return name == "iexplore.exe" || name == "iexplore";
}

// The GBK text as UTF-16, or false when it holds bytes that are no GBK.
bool wide_from_gbk(std::string_view gbk, std::wstring& wide) {
  wide.clear();
  if (gbk.empty()) return true;
  const int length = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, gbk.data(), static_cast<int>(gbk.size()),
                                         nullptr, 0);
  if (length <= 0) return false;
  wide.resize(static_cast<std::size_t>(length));
  return MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, gbk.data(), static_cast<int>(gbk.size()), wide.data(),
                             length) == length;
}

Word open(std::string_view target, std::string_view folder, int show) {
  std::wstring wide_target;
  std::wstring wide_folder;
  if (target.empty() || !wide_from_gbk(target, wide_target) || !wide_from_gbk(folder, wide_folder)) {
    return failed(ERROR_FILE_NOT_FOUND, result::kFileNotFound);
  }
  HINSTANCE opened = real<decltype(&ShellExecuteW)>(real_shell_execute)(
      nullptr, L"open", wide_target.c_str(), nullptr, wide_folder.empty() ? nullptr : wide_folder.c_str(), show);
  const auto value = reinterpret_cast<Word>(opened);
  if (value <= 32) return failed(GetLastError(), value);
  return value;
}

// ShellExecuteA (owner window, operation, file, parameters, folder, show).
Word shell_execute(std::span<const Word> a) {
  const std::string operation = lower(text_at(a[1]));
  const std::string_view file = text_at(a[2]);
  const std::string_view parameters = text_at(a[3]);
  const std::string_view folder = text_at(a[4]);
  const int show = static_cast<int>(a[5]);
  if (!operation.empty() && operation != "open") return result::kNoAssociation;
  if (file.empty()) return result::kFileNotFound;
  if (is_browser(file)) return parameters.empty() ? result::kNoAssociation : open(parameters, folder, show);
  if (!parameters.empty()) return result::kNoAssociation;
  return open(file, folder, show);
}

constexpr BoundRoutine kRoutines[] = {
    {{"ShellExecuteA", 0, 6, shell_execute}, &real_shell_execute},
};

constexpr SystemLibrary kLibrary{"Shell32.dll", kRoutines};

}  // namespace

const SystemLibrary& shell32_library() { return kLibrary; }

}  // namespace platform::windows_os
