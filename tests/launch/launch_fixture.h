// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of the tests of the game started through the trainer
// (--launch): a private X server, a folder for the stand-in game's socket,
// and what /proc says about the processes involved.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/client/stand_in_game.h"
#include "tests/desktop_e2e/looks.h"
#include "tests/desktop_e2e/trainer_on_desktop.h"
#include "tests/launch/game_line.h"

namespace launch_test {

using desktop::Desktop;
using desktop::Window;
using desktop::wait_until;
namespace place = desktop::place;
using Environment = std::vector<std::pair<std::string, std::string>>;

// The process's parent and state, from /proc/<pid>/stat (the name may hold
// blanks and parentheses, so the fields are read after its last ')').
struct ProcessState {
  char state = '?';
  pid_t parent = 0;
  pid_t group = 0;
  pid_t session = 0;
  int terminal = 0;  // the controlling terminal's device number; 0: none
};
inline std::optional<ProcessState> process_state(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 1));
  ProcessState result;
  if (!(fields >> result.state >> result.parent >> result.group >> result.session >> result.terminal)) {
    return std::nullopt;
  }
  return result;
}

// The process's name as ps, top and pgrep show it.
inline std::string process_name(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(in, name);
  return name;
}

// The process's arguments.
inline std::vector<std::string> arguments_of(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
  std::vector<std::string> result;
  for (std::string argument; std::getline(in, argument, '\0');) result.push_back(argument);
  return result;
}

// The process's environment as NAME -> value.
inline std::map<std::string, std::string> environment_of(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/environ");
  std::map<std::string, std::string> result;
  for (std::string entry; std::getline(in, entry, '\0');) {
    const std::size_t equals = entry.find('=');
    if (equals != std::string::npos) result[entry.substr(0, equals)] = entry.substr(equals + 1);
  }
  return result;
}

class Launch : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(desktop_.start(error)) << error;
    ASSERT_TRUE(wait_until([] { return game::running_games().empty(); }, std::chrono::minutes(3)))
        << "another Kov3.exe runs on this machine; the trainer would find that one";
    char folder[] = "/tmp/trainer-launch-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
  }

  void TearDown() override {
    if (HasFailure()) std::fprintf(stderr, "The trainer wrote:\n%s\n", desktop_.trainer_output().c_str());
    // A game still running is the one this test's trainer started.
    if (game_pid_ > 0 && game_alive()) kill(game_pid_, SIGKILL);
    game_.reset();
    unlink(socket_path().c_str());
    rmdir(folder_.c_str());
  }

  std::string socket_path() const { return folder_ + "/game.socket"; }

  // Starts the trainer with --launch and the stand-in game as the command
  // and talks to the game; with a `starter`, the trainer is that program's
  // argument (see Desktop::start_trainer).
  void start_launch(const Environment& environment = {}, const std::string& starter = {}) {
    game_.reset();
    unlink(socket_path().c_str());
    ASSERT_TRUE(desktop_.start_trainer({"--launch", game::stand_in_game_path(), "--socket", socket_path()},
                                       environment, starter));
    game_ = std::make_unique<GameLine>(socket_path());
    ASSERT_TRUE(game_->connect()) << "the launched game does not answer";
    const std::optional<std::string> pid = game_->ask("pid");
    ASSERT_TRUE(pid && pid->rfind("ok ", 0) == 0);
    game_pid_ = std::stoi(pid->substr(3));
  }

  // start_launch, then waits for the trainer's start window.
  void launch(const Environment& environment = {}, const std::string& starter = {}) {
    ASSERT_NO_FATAL_FAILURE(start_launch(environment, starter));
    const auto start = desktop_.wait_for(desktop::kStartWindow);
    ASSERT_TRUE(start) << "the start window did not appear";
    start_ = *start;
  }

  bool game_alive() {
    const std::optional<ProcessState> state = process_state(game_pid_);
    return state && state->state != 'Z' && state->state != 'X';
  }

  Window open_main_window() {
    desktop_.click(start_, place::kEnterTrainer.x, place::kEnterTrainer.y);
    const auto main = desktop_.wait_for(desktop::kMainWindow);
    EXPECT_TRUE(main) << "the main window did not open";
    return main.value_or(Window{});
  }

  // 退出 on the main window, answered 是: the windows go (the launched trainer
  // stays to wait for its game).
  void exit_through_prompt(const Window& main) {
    desktop_.click(main, place::kExit.x, place::kExit.y);
    const auto prompt = desktop_.wait_for_prompt();
    ASSERT_TRUE(prompt) << "no exit prompt";
    desktop_.focus(*prompt);
    desktop_.key("Return");  // 是
    ASSERT_TRUE(wait_until([&] { return desktop_.windows().empty(); })) << "windows left after 退出";
  }

  // The main window's status line is green, and F2 ends the battle in the game.
  void expect_attached(const Window& main) {
    // The trainer attaches to the first Kov3.exe it finds: with another one
    // running, the keys could reach that one.
    ASSERT_EQ(game::running_games(), std::vector<std::uint32_t>{static_cast<std::uint32_t>(game_pid_)})
        << "another Kov3.exe runs beside the launched game";
    const int* r = place::kStatusLine;
    EXPECT_TRUE(wait_until([&] {
      return desktop::pixels_like(desktop_, main, r[0], r[1], r[2], r[3], 0, 128, 0) > 20 &&
             desktop::pixels_like(desktop_, main, r[0], r[1], r[2], r[3], 255, 0, 0) == 0;
    })) << "the status line did not turn green";
    ASSERT_EQ(game_->ask("set battle 0"), std::optional<std::string>("ok"));
    desktop_.key("F2");
    EXPECT_TRUE(wait_until([&] { return game_->value("battle") == 1; })) << "F2 did not reach the game";
  }

  Desktop desktop_;
  std::unique_ptr<GameLine> game_;
  pid_t game_pid_ = -1;
  Window start_;
  std::string folder_;
};

}  // namespace launch_test
