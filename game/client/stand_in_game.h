// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the stand-in game "Kov3.exe" as a child process, talks its line
// protocol (game/commands.h) and stops it again. For tests and the demo.
//
// The trainer attaches to the first "Kov3.exe" it finds, so a stand-in game is
// only started when no other "Kov3.exe" runs, and after the start the one the
// trainer would find must be the one started here. Otherwise the constructor
// throws with a message that says so, instead of letting a test write into a
// real game.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct StartOptions {
  // The file name the process is started under (through a link to the game
  // in a private folder); its `comm` is this name cut to 15 bytes.
  std::string file_name = "Kov3.exe";
  // The program started under that name; empty: the stand-in game. Another
  // program speaks the same start line ("ready pid=N") and answers "quit".
  std::string program;
  // The first argument of its command line; empty: the path it is started from.
  std::string first_argument;
  std::vector<std::string> arguments;  // passed on, e.g. {"--socket", path}
  // Refuse to start beside another process named "Kov3.exe" (any case), and
  // check afterwards that the one found is this one. Tests that start copies
  // on purpose (under other names, or two at once) turn it off.
  bool require_only_game = true;
};

class StandInGame {
 public:
  explicit StandInGame(StartOptions options = {});  // throws std::runtime_error
  ~StandInGame();                                   // quits it (and ends it if it does not answer)
  StandInGame(const StandInGame&) = delete;
  StandInGame& operator=(const StandInGame&) = delete;

  std::uint32_t pid() const { return static_cast<std::uint32_t>(pid_); }
  bool running() const { return pid_ > 0; }

  // Sends one command line; gives what follows "ok" (without the blank), or
  // throws std::runtime_error with the game's "error" answer.
  std::string command(std::string_view line);

  // "money", "battle", "pos1_x", ... or "<slot> <field>" such as "5 stamina".
  std::int32_t get(std::string_view value);
  void set(std::string_view value, std::int32_t number);
  // Address of an object by link name ("table", "member5", "second", ...).
  std::uint32_t address_of(std::string_view link);
  // Every value by name ("money", "s5.stamina"); "?" for unreadable ones.
  std::map<std::string, std::string> report();

  // The bytes of the game's objects changed outside the fields the trainer
  // may write, as "<address> <before> -> <after>" (hexadecimal); empty when
  // none. The game's own changes through its commands never count.
  std::vector<std::string> stray_writes();
  // Takes the game's objects as they are now as the guard's reference.
  void reset_guard();

  // Has the game's process turn into another program: the stand-in game again,
  // started by exec under `file_name` (so its `comm` is that name), with the
  // same process id and a fresh world at the same addresses. Returns once the
  // new program has said it is ready; throws std::runtime_error otherwise.
  void exec_as(std::string_view file_name);

  // Asks the game to quit and waits until its process is gone.
  void quit();
  // Ends the game at once (SIGKILL to this child) and reaps it.
  void kill();

 private:
  std::string read_line();
  void wait_for_exit(int timeout_ms);
  void remove_link();

  pid_t pid_ = 0;
  int to_game_ = -1;
  int from_game_ = -1;
  std::string pending_;
  std::string folder_;
  std::string link_;
  std::vector<std::string> older_links_;  // the names it ran under before an exec
};

// Where the stand-in game's executable is (TRAINER_STAND_IN_GAME overrides).
std::string stand_in_game_path();

// The processes named "Kov3.exe" in any letter case, in the system's process
// list order, by the same name rule the trainer uses.
std::vector<std::uint32_t> running_games();

}  // namespace game
