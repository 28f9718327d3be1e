// SPDX-License-Identifier: GPL-3.0-or-later
// The game started through the trainer (--launch), as a launcher such as
// Steam or Lutris runs it: the trainer attaches to its own child, stays alive
// as long as the game, ends with the game's status, passes SIGTERM, SIGINT,
// SIGHUP and SIGQUIT on, outlives every other signal while the game runs, and
// runs its windows, under its own name, without what the launcher meant for
// the game alone.
#include <link.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/launch/launch_fixture.h"
#include "tests/support/child_process.h"

namespace launch_test {
namespace {

int find_loader(dl_phdr_info* info, std::size_t, void* data) {
  const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
  if (name.find("/ld-linux") == std::string::npos) return 0;
  *static_cast<std::string*>(data) = name;
  return 1;
}

// The dynamic loader, as this test's own process has it.
std::string dynamic_loader() {
  std::string path;
  dl_iterate_phdr(find_loader, &path);
  return path;
}

TEST_F(Launch, TheTrainerAttachesToTheGameItStarted) {
  ASSERT_NO_FATAL_FAILURE(launch());
  const std::optional<ProcessState> game = process_state(game_pid_);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->parent, desktop_.trainer_pid()) << "the game is not the trainer's child";
  const std::optional<ProcessState> trainer = process_state(desktop_.trainer_pid());
  ASSERT_TRUE(trainer);
  if (trainer->terminal == 0) {
    // Its own process group, so that signals can be passed to all it starts.
    EXPECT_EQ(game->group, game_pid_);
  } else {
    // From a terminal (this test run from one), the trainer's job.
    EXPECT_EQ(game->group, trainer->group);
  }
  ASSERT_NO_FATAL_FAILURE(expect_attached(open_main_window()));
}

TEST_F(Launch, ExitLeavesTheGameRunningAndTheTrainerWaitingForIt) {
  ASSERT_NO_FATAL_FAILURE(launch());
  const Window main = open_main_window();
  ASSERT_NO_FATAL_FAILURE(expect_attached(main));
  // The windows and the tray icon go; the process stays, and so does the game.
  ASSERT_NO_FATAL_FAILURE(exit_through_prompt(main));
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
  ASSERT_NO_FATAL_FAILURE(exit_through_prompt(main));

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

// The trainer runs itself again after starting the game. It keeps the name
// and first argument it was started with (ps, top, pgrep and pkill find it by
// its name), whether it was started by its path or through the dynamic loader
// (then /proc/self/exe is the loader, which must not be run with the
// trainer's arguments), and also when its file may be read but not run.
TEST_F(Launch, TheTrainerRunsAgainUnderItsOwnName) {
  const std::string loader = dynamic_loader();
  ASSERT_FALSE(loader.empty()) << "the dynamic loader is not among this test's objects";
  const std::string copy = folder_ + "/veldaran3-trainer";
  std::filesystem::copy_file(desktop::trainer_binary(), copy);
  const std::unique_ptr<const char, int (*)(const char*)> remove_copy(copy.c_str(), unlink);
  std::filesystem::permissions(copy, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  struct Case {
    const char* how;
    std::string starter;
    std::string program;
    std::string first_argument;  // of the trainer run again, as /proc shows it
  };
  const Case cases[] = {
      {"by its path", "", desktop::trainer_binary(), desktop::trainer_binary()},
      {"through the dynamic loader", loader, desktop::trainer_binary(), desktop::trainer_binary()},
      // The loader once more (which gives the program its first argument).
      {"through the loader, from a file without its execute bit", loader, copy,
       std::filesystem::canonical(loader).string()},
  };
  const char* given = std::getenv("TRAINER_BINARY");
  const std::string binary = given != nullptr ? given : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    setenv("TRAINER_BINARY", c.program.c_str(), 1);
    launch({}, c.starter);
    if (binary.empty()) {
      unsetenv("TRAINER_BINARY");
    } else {
      setenv("TRAINER_BINARY", binary.c_str(), 1);
    }
    if (HasFatalFailure()) return;
    const pid_t trainer = desktop_.trainer_pid();
    EXPECT_EQ(process_state(game_pid_).value_or(ProcessState{}).parent, trainer);
    // The kernel keeps 15 bytes of a name, for a trainer started directly too.
    EXPECT_EQ(process_name(trainer), "veldaran3-train");
    const std::vector<std::string> arguments = arguments_of(trainer);
    ASSERT_FALSE(arguments.empty());
    EXPECT_EQ(arguments.front(), c.first_argument);
    EXPECT_NE(std::find(arguments.begin(), arguments.end(), c.program), arguments.end());
    EXPECT_EQ(test_support::output_of({"pgrep", "-P", std::to_string(getpid()), "veldaran3"}),
              std::to_string(trainer) + "\n");
    ASSERT_NO_FATAL_FAILURE(expect_attached(open_main_window()));
    EXPECT_EQ(game_->ask("quit 5"), std::optional<std::string>("ok bye"));
    const std::optional<int> status = desktop_.wait_for_trainer_end();
    ASSERT_TRUE(status) << "the trainer did not end with the game";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 5);
  }
}

// When the trainer cannot run itself again, it stays with the game it
// started, without windows, as after 退出: it passes signals on and ends with
// the game.
TEST_F(Launch, ATrainerThatCannotRunAgainStaysWithTheGame) {
  Environment refusing{{"LD_PRELOAD", RUN_AGAIN_REFUSED_LIBRARY}};
#if defined(__SANITIZE_ADDRESS__)
  const char* options = std::getenv("ASAN_OPTIONS");
  refusing.emplace_back("ASAN_OPTIONS", std::string(options ? options : "") + ":verify_asan_link_order=0");
#endif
  ASSERT_NO_FATAL_FAILURE(start_launch(refusing));
  const pid_t trainer = desktop_.trainer_pid();
  ASSERT_TRUE(wait_until([&] {
    return desktop_.trainer_output().find("waiting for the game to end") != std::string::npos;
  })) << "the trainer did not say that it waits for the game";
  EXPECT_NE(desktop_.trainer_output().find("cannot run the trainer again"), std::string::npos);
  EXPECT_TRUE(desktop_.trainer_running());
  EXPECT_TRUE(desktop_.windows().empty());
  EXPECT_EQ(process_state(game_pid_).value_or(ProcessState{}).parent, trainer);
  EXPECT_EQ(process_name(trainer), "veldaran3-train");
  ASSERT_EQ(kill(trainer, SIGTERM), 0);
  const std::optional<int> status = desktop_.wait_for_trainer_end();
  ASSERT_TRUE(status) << "the trainer did not end with the game";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + SIGTERM);
  EXPECT_FALSE(game_alive());
}

TEST_F(Launch, SignalsToTheTrainerArePassedToTheGame) {
  // SIGQUIT leaves no core file of the stand-in game behind.
  const rlimit no_core{0, 0};
  ASSERT_EQ(setrlimit(RLIMIT_CORE, &no_core), 0);
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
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

// Signals that would end the trainer by default while the game runs on (a
// stray SIGUSR1, a closed pipe, a timer) leave it running with its game: a
// launcher would otherwise see the command end while the game still runs.
TEST_F(Launch, OtherSignalsLeaveTheTrainerWithTheGame) {
  ASSERT_NO_FATAL_FAILURE(launch());
  const pid_t trainer = desktop_.trainer_pid();
  for (int signal : {SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGXCPU, SIGXFSZ,
                     SIGSTKFLT, SIGRTMIN, SIGRTMAX}) {
    ASSERT_EQ(kill(trainer, signal), 0) << strsignal(signal);
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_TRUE(desktop_.trainer_running()) << "a signal ended the trainer";
  EXPECT_TRUE(game_alive());
  ASSERT_NO_FATAL_FAILURE(expect_attached(open_main_window()));
  EXPECT_EQ(game_->ask("quit 4"), std::optional<std::string>("ok bye"));
  const std::optional<int> status = desktop_.wait_for_trainer_end();
  ASSERT_TRUE(status) << "the trainer did not end with the game";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 4);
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
