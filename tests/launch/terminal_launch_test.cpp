// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer started with --launch from a terminal: trainer and game are one
// job of the shell, as a command behind env or gamemoderun is. The terminal's
// keys reach both, Ctrl+Z suspends both and `fg` resumes both, the trainer's
// own lines reach the terminal while its job has it (also with `stty
// tostop`), and closing the terminal ends the game, with the trainer staying
// its parent to the end.
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/launch/launch_fixture.h"
#include "tests/launch/terminal_shell.h"

namespace launch_test {
namespace {

// A word for the shell, in single quotes.
std::string shell_word(const std::string& word) {
  std::string result = "'";
  for (char c : word) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

bool stopped(pid_t pid) {
  const std::optional<ProcessState> state = process_state(pid);
  return state && state->state == 'T';
}

bool running(pid_t pid) {
  const std::optional<ProcessState> state = process_state(pid);
  return state && (state->state == 'S' || state->state == 'R');
}

class LaunchFromATerminal : public Launch {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Launch::SetUp());
    // The stand-in game reads commands from its standard input and quits at
    // its end: it gets a pipe that never ends (a FIFO the shell holds open
    // for both reading and writing), so that only signals end it.
    fifo_ = folder_ + "/game-input";
    ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
    std::string error;
    // On a Wayland session the trainer writes one line before its windows
    // open: with `stty tostop` that line stops a process that is not in the
    // terminal's foreground job.
    ASSERT_TRUE(shell_.start({{"DISPLAY", desktop_.display()},
                              {"ALSOFT_DRIVERS", "null"},
                              {"XDG_SESSION_TYPE", "wayland"},
                              {"PS1", "$ "},
                              {"TERM", "dumb"}},
                             {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "TRAINER_BINARY"}, error))
        << error;
    shell_.type("ulimit -c 0; stty tostop; exec 3<>" + shell_word(fifo_) + "\n");
    ASSERT_TRUE(shell_.wait_for_output("$ ")) << shell_.output();
  }

  void TearDown() override {
    if (HasFailure()) std::fprintf(stderr, "The terminal shows:\n%s\n", shell_.output().c_str());
    unlink(fifo_.c_str());
    Launch::TearDown();
  }

  // Types the --launch command line, talks to the game, and waits for the
  // trainer's start window.
  void launch_from_terminal() {
    game_.reset();
    unlink(socket_path().c_str());
    shell_.type(shell_word(desktop::trainer_binary()) + " --launch " + shell_word(game::stand_in_game_path()) +
                " --socket " + shell_word(socket_path()) + " 0<&3\n");
    game_ = std::make_unique<GameLine>(socket_path());
    ASSERT_TRUE(game_->connect()) << "the launched game does not answer";
    const std::optional<std::string> pid = game_->ask("pid");
    ASSERT_TRUE(pid && pid->rfind("ok ", 0) == 0);
    game_pid_ = std::stoi(pid->substr(3));
    const std::optional<ProcessState> game = process_state(game_pid_);
    ASSERT_TRUE(game);
    trainer_ = game->parent;
    ASSERT_EQ(process_name(trainer_), "veldaran3-train") << "the game's parent is not the trainer";
    desktop_.look_at_windows_of(trainer_);
    std::optional<Window> start;
    ASSERT_TRUE(wait_until([&] {
      shell_.read_output();
      return (start = desktop_.find(desktop::kStartWindow)).has_value();
    })) << "the start window did not appear";
    start_ = *start;
    // The trainer's line reached the terminal, and the trainer went on.
    EXPECT_TRUE(shell_.wait_for_output("Wayland session")) << "the trainer's line did not reach the terminal";
    // One job, in the terminal's foreground.
    EXPECT_EQ(game->group, process_state(trainer_).value_or(ProcessState{}).group);
    EXPECT_EQ(shell_.foreground_group(), game->group);
  }

  // Waits for the trainer to end, then whether the shell reports `status`
  // as the job's exit status ($?). (The terminal echoes what is typed, so
  // the line typed holds no "status=" followed by a digit.)
  bool shell_reports(int status) {
    if (!wait_until([&] {
          shell_.read_output();
          const std::optional<ProcessState> state = process_state(trainer_);
          return !state || state->state == 'Z';
        })) {
      ADD_FAILURE() << "the trainer did not end";
      return false;
    }
    shell_.type("printf 'status=%d.\\n' $?\n");
    return shell_.wait_for_output("status=" + std::to_string(status) + ".");
  }

  TerminalShell shell_;
  std::string fifo_;
  pid_t trainer_ = -1;
};

TEST_F(LaunchFromATerminal, CtrlZSuspendsTrainerAndGameAndFgResumesBoth) {
  ASSERT_NO_FATAL_FAILURE(launch_from_terminal());
  shell_.type("\x1a");  // Ctrl+Z
  EXPECT_TRUE(wait_until([&] {
    shell_.read_output();
    return stopped(trainer_) && stopped(game_pid_);
  })) << "Ctrl+Z did not stop both the trainer and the game";
  // The shell has the terminal back and reports the job.
  EXPECT_TRUE(shell_.wait_for_output("Stopped"));
  EXPECT_TRUE(wait_until([&] { return shell_.foreground_group() == shell_.shell(); }))
      << "the shell did not get its terminal back";

  shell_.type("fg\n");
  EXPECT_TRUE(wait_until([&] {
    shell_.read_output();
    return running(trainer_) && running(game_pid_);
  })) << "fg did not resume both the trainer and the game";
  EXPECT_EQ(shell_.foreground_group(), process_state(trainer_).value_or(ProcessState{}).group);
  EXPECT_EQ(game_->ask("set battle 0"), std::optional<std::string>("ok"));
  ASSERT_NO_FATAL_FAILURE(expect_attached(open_main_window()));
}

// Ctrl+C and Ctrl+\ reach the game (which they end) and the trainer, which
// stays with the game and ends with its status.
TEST_F(LaunchFromATerminal, TerminalKeysReachTheGameAndTheTrainerEndsWithIt) {
  const struct {
    const char* key;
    const char* typed;
    int signal;
  } cases[] = {{"Ctrl+C", "\x03", SIGINT}, {"Ctrl+\\", "\x1c", SIGQUIT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_NO_FATAL_FAILURE(launch_from_terminal());
    shell_.type(c.typed);
    EXPECT_TRUE(shell_reports(128 + c.signal)) << "the trainer did not end with the game the key ended";
    EXPECT_FALSE(game_alive());
  }
}

// Closing the terminal (its window, or an ssh connection that drops) hangs
// it up: the shell passes SIGHUP to its jobs and ends. The game ends by it,
// and the trainer, which SIGHUP would otherwise end first, stays its parent
// until then and ends with its status.
TEST_F(LaunchFromATerminal, HangingUpEndsTheGameWithTheTrainerStayingItsParent) {
  ASSERT_NO_FATAL_FAILURE(launch_from_terminal());
  // The trainer outlives the shell: this process takes it over then (as the
  // session's init would), so that its status can be read.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  shell_.hang_up();
  int status = 0;
  const bool ended = wait_until([&] { return waitpid(trainer_, &status, WNOHANG) == trainer_; });
  prctl(PR_SET_CHILD_SUBREAPER, 0);
  ASSERT_TRUE(ended) << "the trainer did not end after the terminal was closed";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGHUP)
      << "wait status " << status << ": the trainer did not end with a game ended by SIGHUP";
  EXPECT_FALSE(game_alive());
  // Had the trainer ended first, the game would have come to this process.
  EXPECT_EQ(waitpid(game_pid_, nullptr, WNOHANG), -1);
}

}  // namespace
}  // namespace launch_test
