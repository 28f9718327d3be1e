// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in game's line protocol over its local socket (--socket PATH),
// for a game this test did not start itself: one started by the trainer.
#pragma once

#include <optional>
#include <string>

namespace launch_test {

class GameLine {
 public:
  explicit GameLine(std::string socket_path) : path_(std::move(socket_path)) {}
  ~GameLine();
  GameLine(const GameLine&) = delete;
  GameLine& operator=(const GameLine&) = delete;

  // Connects, retrying while the game is still starting; false if it never
  // answers.
  bool connect();
  // One command; the answer line without its end, or nothing when the game
  // is gone or has not answered within 20 s (which is reported).
  std::optional<std::string> ask(const std::string& command);
  // "get <name>" as a number; nothing when the game does not answer.
  std::optional<long> value(const std::string& name);

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace launch_test
