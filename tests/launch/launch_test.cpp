// SPDX-License-Identifier: GPL-3.0-or-later
// The game started through the trainer (--launch), as a launcher such as
// Steam or Lutris runs it: the trainer attaches to its own child, stays alive
// as long as the game, ends with the game's status, passes SIGTERM and SIGINT
// on, and runs its windows without what the launcher meant for the game alone.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/client/stand_in_game.h"
#include "tests/desktop_e2e/looks.h"
#include "tests/desktop_e2e/trainer_on_desktop.h"
#include "tests/launch/game_line.h"

namespace launch_test {
namespace {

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
};
std::optional<ProcessState> process_state(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 1));
  ProcessState result;
  if (!(fields >> result.state >> result.parent)) return std::nullopt;
  return result;
}

// The process's environment as NAME -> value.
std::map<std::string, std::string> environment_of(pid_t pid) {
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

  // Starts the trainer with --launch and the stand-in game as the command,
  // talks to the game and waits for the trainer's start window.
  void launch(const Environment& environment = {}) {
    game_.reset();
    unlink(socket_path().c_str());
    ASSERT_TRUE(desktop_.start_trainer({"--launch", game::stand_in_game_path(), "--socket", socket_path()},
                                       environment));
    game_ = std::make_unique<GameLine>(socket_path());
    ASSERT_TRUE(game_->connect()) << "the launched game does not answer";
    const std::optional<std::string> pid = game_->ask("pid");
    ASSERT_TRUE(pid && pid->rfind("ok ", 0) == 0);
    game_pid_ = std::stoi(pid->substr(3));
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

TEST_F(Launch, TheTrainerAttachesToTheGameItStarted) {
  ASSERT_NO_FATAL_FAILURE(launch());
  const std::optional<ProcessState> game = process_state(game_pid_);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->parent, desktop_.trainer_pid()) << "the game is not the trainer's child";
  // Its own process group, so that signals can be passed to all it starts.
  EXPECT_EQ(getpgid(game_pid_), game_pid_);
  ASSERT_NO_FATAL_FAILURE(expect_attached(open_main_window()));
}

TEST_F(Launch, ExitLeavesTheGameRunningAndTheTrainerWaitingForIt) {
  ASSERT_NO_FATAL_FAILURE(launch());
  const Window main = open_main_window();
  ASSERT_NO_FATAL_FAILURE(expect_attached(main));
  desktop_.click(main, place::kExit.x, place::kExit.y);
  const auto prompt = desktop_.wait_for_prompt();
  ASSERT_TRUE(prompt);
  desktop_.focus(*prompt);
  desktop_.key("Return");  // 是
  // The windows and the tray icon go; the process stays, and so does the game.
  EXPECT_TRUE(wait_until([&] { return desktop_.windows().empty(); })) << "windows left after 退出";
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_TRUE(desktop_.trainer_running()) << "the trainer did not wait for the game";
  EXPECT_TRUE(game_alive());
  EXPECT_EQ(game_->ask("set battle 0"), std::optional<std::string>("ok"));
  // The hot keys went with the windows.
  desktop_.key("F2");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(game_->value("battle"), 0) << "F2 still reached the game after 退出";

  EXPECT_EQ(game_->ask("quit 7"), std::optional<std::string>("ok bye"));
  const std::optional<int> status = desktop_.wait_for_trainer_end();
  ASSERT_TRUE(status) << "the trainer did not end with the game";
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 7);
}

// A launched trainer waiting for its game after 退出 still counts as running:
// a second start opens its windows again, in the same process, which stays
// the game's parent, attaches again and still ends with the game.
TEST_F(Launch, ASecondStartOpensTheWindowsOfATrainerWaitingAfterExit) {
  ASSERT_NO_FATAL_FAILURE(launch());
  const Window main = open_main_window();
  ASSERT_NO_FATAL_FAILURE(expect_attached(main));
  desktop_.click(main, place::kExit.x, place::kExit.y);
  const auto prompt = desktop_.wait_for_prompt();
  ASSERT_TRUE(prompt);
  desktop_.focus(*prompt);
  desktop_.key("Return");  // 是
  ASSERT_TRUE(wait_until([&] { return desktop_.windows().empty(); })) << "windows left after 退出";

  std::string said;
  EXPECT_EQ(desktop_.run_another_trainer(&said), std::optional<int>(0)) << said;
  const auto start = desktop_.wait_for(desktop::kStartWindow);
  ASSERT_TRUE(start) << "the waiting trainer did not open its windows again";
  start_ = *start;
  const std::optional<ProcessState> game = process_state(game_pid_);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->parent, desktop_.trainer_pid()) << "the game is no longer the trainer's child";
  ASSERT_NO_FATAL_FAILURE(expect_attached(open_main_window()));
  // Run again, it still answers later starts.
  EXPECT_EQ(desktop_.run_another_trainer(&said), std::optional<int>(0)) << said;
  EXPECT_NE(said.find("brought to the front"), std::string::npos) << said;

  EXPECT_EQ(game_->ask("quit 5"), std::optional<std::string>("ok bye"));
  const std::optional<int> status = desktop_.wait_for_trainer_end();
  ASSERT_TRUE(status) << "the trainer did not end with the game";
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 5);
}

// The display goes away under the trainer (a session that ends, an X server
// that crashes): the windows are gone, but the launcher still watches the
// trainer's process, which stays with the game and ends with its status.
TEST_F(Launch, ALostDisplayLeavesTheTrainerWaitingForTheGame) {
  ASSERT_NO_FATAL_FAILURE(launch());
  ASSERT_NO_FATAL_FAILURE(expect_attached(open_main_window()));
  desktop_.kill_display();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_TRUE(desktop_.trainer_running()) << "the trainer ended with its display, leaving the game";
  EXPECT_TRUE(game_alive());
  EXPECT_EQ(game_->ask("quit 9"), std::optional<std::string>("ok bye"));
  const std::optional<int> status = desktop_.wait_for_trainer_end();
  ASSERT_TRUE(status) << "the trainer did not end with the game";
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 9);
  EXPECT_NE(desktop_.trainer_output().find("waiting for the game to end"), std::string::npos)
      << desktop_.trainer_output();
}

// The game ends while the trainer's windows are open: the trainer ends too,
// with the game's status as a shell would give it.
TEST_F(Launch, TheTrainerEndsWithTheGameAndItsStatus) {
  struct Case {
    const char* how;
    std::string command;  // a line for the game, or empty to send `signal`
    int signal;
    int status;
  };
  const Case cases[] = {
      {"quits", "quit", 0, 0},
      {"quits with a status", "quit 3", 0, 3},
      {"is killed", "", SIGKILL, 128 + SIGKILL},
      {"crashes", "", SIGSEGV, 128 + SIGSEGV},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("the game ") + c.how);
    ASSERT_NO_FATAL_FAILURE(launch());
    if (c.command.empty()) {
      ASSERT_EQ(kill(game_pid_, c.signal), 0);
    } else {
      game_->ask(c.command);
    }
    const std::optional<int> status = desktop_.wait_for_trainer_end();
    ASSERT_TRUE(status) << "the trainer did not end with the game";
    ASSERT_TRUE(WIFEXITED(*status)) << "the trainer itself was ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), c.status);
    EXPECT_TRUE(desktop_.windows().empty());
  }
}

TEST_F(Launch, SignalsToTheTrainerArePassedToTheGame) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_EQ(kill(desktop_.trainer_pid(), signal), 0);
    const std::optional<int> status = desktop_.wait_for_trainer_end();
    ASSERT_TRUE(status) << "the trainer did not end";
    // The trainer passes the signal on and ends with the game, which the
    // signal ended: 128 + its number.
    ASSERT_TRUE(WIFEXITED(*status)) << "the trainer was ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(*status), 128 + signal);
    EXPECT_FALSE(game_alive());
  }
}

// A launcher's overlay in LD_PRELOAD and its libraries on LD_LIBRARY_PATH
// are for the game: the game gets them exactly, the trainer's windows run
// without them.
TEST_F(Launch, TheGameGetsTheLauncherEnvironmentAndTheTrainerRunsWithoutIt) {
  const std::string overlay = QT_WINDOW_ABORT_LIBRARY;
  const std::string library_path = folder_ + "/Steam/ubuntu12_32/steam-runtime/lib:" + folder_ + "/own-libraries";
  Environment launcher{{"LD_PRELOAD", overlay}, {"LD_LIBRARY_PATH", library_path}};
#if defined(__SANITIZE_ADDRESS__)
  // An instrumented trainer refuses to start with another library loaded
  // before the sanitizer's own; a player's build has no such check.
  const char* options = std::getenv("ASAN_OPTIONS");
  launcher.emplace_back("ASAN_OPTIONS", std::string(options ? options : "") + ":verify_asan_link_order=0");
#endif

  // The overlay does end a trainer started directly with it (leaving no core
  // file behind).
  const rlimit no_core{0, 0};
  ASSERT_EQ(setrlimit(RLIMIT_CORE, &no_core), 0);
  ASSERT_TRUE(desktop_.start_trainer({}, launcher));
  std::optional<int> status = desktop_.wait_for_trainer_end();
  ASSERT_TRUE(status) << "the trainer ran with the crashing library preloaded";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGABRT);

  ASSERT_NO_FATAL_FAILURE(launch(launcher));
  EXPECT_EQ(game_->ask("env LD_PRELOAD"), "ok =" + overlay);
  EXPECT_EQ(game_->ask("env LD_LIBRARY_PATH"), "ok =" + library_path);
  const std::map<std::string, std::string> trainer = environment_of(desktop_.trainer_pid());
  EXPECT_FALSE(trainer.contains("LD_PRELOAD"));
  EXPECT_EQ(trainer.at("LD_LIBRARY_PATH"), folder_ + "/own-libraries");
  ASSERT_NO_FATAL_FAILURE(expect_attached(open_main_window()));
}

}  // namespace
}  // namespace launch_test
