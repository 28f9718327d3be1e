// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/game_access/windows/child_game.h"

#include <sstream>
#include <stdexcept>
#include <vector>

namespace game_test {
namespace {

// Each wait for the child is bounded: it answers at once, but Wine may be
// starting a service of its prefix meanwhile.
constexpr DWORD kAnswerWaitMs = 20000;

// GetModuleFileNameW returns the full buffer size when it truncates, so the buffer doubles (260,
// 520, ...) until the length fits. The result keeps everything up to and including the last slash
// or backslash.
std::wstring own_folder() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) throw std::runtime_error("the test's own file name is unknown");
    if (length < path.size()) {
      std::wstring file(path.data(), length);
      return file.substr(0, file.find_last_of(L"\\/") + 1);
    }
    path.resize(path.size() * 2);
  }
}

std::wstring fresh_folder() {
  wchar_t temp[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  // A length above MAX_PATH is the size GetTempPathW needs, meaning the temporary path did not fit
  // in the buffer.
  if (length == 0 || length > MAX_PATH) throw std::runtime_error("no folder for temporary files");
  // The serial number, together with the process id, gives each ChildGame in this test process a
  // new folder; CreateDirectoryW fails if the folder already exists.
  static unsigned serial = 0;
  const std::wstring folder = std::wstring(temp) + L"small_game_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                              std::to_wstring(++serial);
  if (!CreateDirectoryW(folder.c_str(), nullptr)) throw std::runtime_error("cannot make a folder for the game");
  return folder + L"\\";
}

// One line from the pipe, waiting at most kAnswerWaitMs for it.
std::string read_line(HANDLE pipe) {
  std::string line;
  const ULONGLONG deadline = GetTickCount64() + kAnswerWaitMs;
  for (;;) {
    DWORD waiting = 0;
    // PeekNamedPipe fails once the child's end of the pipe is closed, which is how the child's
    // exit is noticed.
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr)) {
      throw std::runtime_error("the game ended before it answered: \"" + line + "\"");
    }
    // Polling with a 1 ms sleep, instead of a blocking ReadFile, is what lets the deadline be
    // checked.
    if (waiting == 0) {
      if (GetTickCount64() > deadline) throw std::runtime_error("the game did not answer within 20 s");
      Sleep(1);
      continue;
    }
    char c = 0;
    DWORD got = 0;
    // Reading one byte at a time never takes bytes past the newline, so the next answer stays in
    // the pipe.
    if (!ReadFile(pipe, &c, 1, &got, nullptr) || got != 1) throw std::runtime_error("reading the game's answer failed");
    if (c == '\n') return line;
    if (c != '\r') line += c;
  }
}

}  // namespace

ChildGame::ChildGame(const std::wstring& file_name, const std::wstring& argument) {
  folder_ = fresh_folder();
  copy_ = folder_ + file_name;
  // Passing TRUE makes the copy fail if the file already exists.
  if (!CopyFileW((own_folder() + L"small_game.exe").c_str(), copy_.c_str(), TRUE)) {
    throw std::runtime_error("cannot copy small_game.exe under the name asked for");
  }
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE child_in = nullptr, child_out = nullptr;
  if (!CreatePipe(&child_in, &to_game_, &inherited, 0) || !CreatePipe(&from_game_, &child_out, &inherited, 0)) {
    throw std::runtime_error("no pipes for the game");
  }
  // Only the child's ends stay inheritable; if the child also inherited the parent's ends, the
  // pipes would not break when either side ended.
  SetHandleInformation(to_game_, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(from_game_, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = child_in;
  startup.hStdOutput = child_out;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  std::wstring command_line = L"\"" + copy_ + L"\"" + (argument.empty() ? L"" : L" " + argument);
  const BOOL started = CreateProcessW(copy_.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      folder_.c_str(), &startup, &process_);
  // With the parent's copies of the child's ends closed, the output pipe breaks once the child
  // exits, and read_line reports that instead of waiting 20 s.
  CloseHandle(child_in);
  CloseHandle(child_out);
  if (!started) throw std::runtime_error("cannot start the small game");
  pid_ = process_.dwProcessId;
  std::istringstream ready(read_line(from_game_));
  std::string word;
  // All four addresses are read in hexadecimal; a missing or non-numeric field sets the stream's
  // fail state and is caught by !ready.
  ready >> word >> std::hex >> root_object >> second >> table >> member;
  if (word != "ready" || !ready) throw std::runtime_error("the small game did not start: " + ready.str());
}

ChildGame::~ChildGame() {
  if (!ended_) {
    DWORD written = 0;
    WriteFile(to_game_, "quit\n", 5, &written, nullptr);
    // If the game has not ended 20 s after "quit", it is terminated, and the second wait gives the
    // termination time to finish.
    if (WaitForSingleObject(process_.hProcess, kAnswerWaitMs) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, kAnswerWaitMs);
  }
  CloseHandle(to_game_);
  CloseHandle(from_game_);
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
  // The copied program can only be deleted, and its folder then removed, after the process has
  // ended.
  DeleteFileW(copy_.c_str());
  RemoveDirectoryW(folder_.c_str());
}

std::string ChildGame::command(const std::string& line) {
  const std::string sent = line + "\n";
  DWORD written = 0;
  if (!WriteFile(to_game_, sent.data(), static_cast<DWORD>(sent.size()), &written, nullptr) || written != sent.size()) {
    throw std::runtime_error("the game does not take commands");
  }
  std::string answer = read_line(from_game_);
  // The small game answers anything it rejects with a line that begins with "error".
  if (answer.starts_with("error")) throw std::runtime_error("the game says: " + answer);
  return answer;
}

std::int32_t ChildGame::get(std::uint32_t address) {
  std::ostringstream line;
  line << "get " << std::hex << address;
  // The game prints a signed decimal value, so -1 parses directly and the cast keeps it within 32
  // bits.
  return static_cast<std::int32_t>(std::stol(command(line.str())));
}

void ChildGame::set(std::uint32_t address, std::int32_t value) {
  std::ostringstream line;
  // std::dec is needed because std::hex persists on the stream; the game reads the address as hex
  // and the value as decimal.
  line << "set " << std::hex << address << ' ' << std::dec << value;
  command(line.str());
}

void ChildGame::quit() {
  DWORD written = 0;
  WriteFile(to_game_, "quit\n", 5, &written, nullptr);
  if (WaitForSingleObject(process_.hProcess, kAnswerWaitMs) != WAIT_OBJECT_0) {
    throw std::runtime_error("the game did not quit within 20 s");
  }
  // Setting ended_ stops the destructor from sending "quit" again. If the wait times out, ended_
  // stays false, so the destructor ends the process.
  ended_ = true;
}

}  // namespace game_test
