// SPDX-License-Identifier: GPL-3.0-or-later
// The small game (small_game.cpp) started as a child process of the test,
// under the file name a test asks for (a copy in a folder of its own), and
// spoken to through its standard input and output.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace game_test {

class ChildGame {
 public:
  // Throws std::runtime_error when the program cannot be started or does
  // not say it is ready.
  explicit ChildGame(const std::wstring& file_name = L"Kov3.exe", const std::wstring& argument = L"");
  ~ChildGame();  // quits it, and ends it if it does not go
  ChildGame(const ChildGame&) = delete;
  ChildGame& operator=(const ChildGame&) = delete;

  std::uint32_t pid() const { return pid_; }
  // The addresses it said: root object, second object, party table, member object.
  std::uint32_t root_object = 0, second = 0, table = 0, member = 0;

  std::int32_t get(std::uint32_t address);
  void set(std::uint32_t address, std::int32_t value);

  // Asks it to quit and waits until it has ended; its process object stays
  // open (as Windows keeps an ended process while a handle names it).
  void quit();

 private:
  std::string command(const std::string& line);

  PROCESS_INFORMATION process_{};
  std::uint32_t pid_ = 0;
  HANDLE to_game_ = nullptr;
  HANDLE from_game_ = nullptr;
  std::wstring folder_;
  std::wstring copy_;
  bool ended_ = false;
};

}  // namespace game_test
