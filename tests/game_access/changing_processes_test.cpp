// SPDX-License-Identifier: GPL-3.0-or-later
// The game search as processes come, go, rename themselves and hand their
// pid on: each search tick reads only what changed, and must still see every
// change the moment it matters. Against the stand-in game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sched.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/game/game_memory.h"
#include "core/game/process_search.h"
#include "game/client/stand_in_game.h"
#include "platform/linux/process/process_identity.h"
#include "platform/linux/process/process_name_cache.h"
#include "platform/linux/process/process_snapshot.h"
#include "tests/support/program_table.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// Longer than the time a new process counts as young, during which its name
// is read on every tick anyway.
constexpr auto kPastYoung = 6s;
// The walk of /proc that a listing makes at least every two seconds, plus two
// ticks of margin.
constexpr int kSlowPassTicks = 22;

char state_of(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(file, line)) return '?';
  const std::size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

int proc_entries() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) ++count;
  }
  return count;
}

bool has_the_games_name(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/comm");
  std::string comm;
  return std::getline(file, comm) && comm == "Kov3.exe";
}

// The kernel lets posix_spawn return while the new program is being set up,
// before the process bears the program's name; the search finds a game from
// the first tick after that.
void wait_until_named_as_the_game(pid_t pid) {
  for (int i = 0; i < 1000 && !has_the_games_name(pid); ++i) std::this_thread::sleep_for(1ms);
  if (!has_the_games_name(pid)) ADD_FAILURE() << "process " << pid << " still not named Kov3.exe after a second";
}

pid_t spawn(const std::vector<std::string>& words, int standard_input = -1) {
  std::vector<char*> argv;
  std::vector<std::string> copies = words;
  for (std::string& word : copies) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (standard_input >= 0) posix_spawn_file_actions_adddup2(&actions, standard_input, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

// The stand-in game started as "Kov3.exe" by a parent that does not reap it
// until asked: once it ends it stays in /proc as an exited (zombie) process.
// With `wait_for_line`, a shell waits for one line on its input and only then
// turns into the game, keeping its pid and start time: a process renamed
// long after its start.
class UnreapedGame {
 public:
  explicit UnreapedGame(bool wait_for_line = false) {
    char folder[] = "/tmp/kov3-unreaped-XXXXXX";
    if (mkdtemp(folder) == nullptr) throw std::runtime_error("no folder");
    folder_ = folder;
    link_ = folder_ + "/Kov3.exe";
    if (symlink(game::stand_in_game_path().c_str(), link_.c_str()) != 0) throw std::runtime_error("no link");
    int input[2];
    if (pipe2(input, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    input_ = input[1];
    pid_ = wait_for_line ? spawn({"sh", "-c", "read line; exec \"$0\"", link_}, input[0]) : spawn({link_}, input[0]);
    close(input[0]);
    if (pid_ <= 0) throw std::runtime_error("cannot start " + link_);
    if (!wait_for_line) wait_until_named_as_the_game(pid_);
  }
  ~UnreapedGame() {
    if (input_ >= 0) close(input_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    unlink(link_.c_str());
    rmdir(folder_.c_str());
  }
  std::uint32_t pid() const { return static_cast<std::uint32_t>(pid_); }

  void send_line() {
    ASSERT_EQ(write(input_, "\n", 1), 1);
  }
  // Ends its input, so the game quits; waits until it is an exited process.
  void end_unreaped() {
    close(input_);
    input_ = -1;
    for (int i = 0; i < 500 && state_of(pid_) != 'Z'; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(state_of(pid_), 'Z');
  }
  bool named_as_the_game() const { return has_the_games_name(pid_); }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  std::string folder_;
  std::string link_;
};

// Sleeping processes that make the process list longer.
class Sleepers {
 public:
  explicit Sleepers(int count) {
    for (int i = 0; i < count; ++i) {
      const pid_t pid = spawn({"sleep", "600"});
      if (pid > 0) pids_.push_back(pid);
    }
  }
  ~Sleepers() {
    for (pid_t pid : pids_) kill(pid, SIGKILL);
    for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
  }
  std::size_t count() const { return pids_.size(); }

 private:
  std::vector<pid_t> pids_;
};

// Starts `words` under exactly the pid `wanted`, by setting the kernel's last
// pid just below it (root only); -1 when other processes keep taking it.
pid_t spawn_at(pid_t wanted, const std::vector<std::string>& words, int standard_input = -1) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    {
      std::ofstream last("/proc/sys/kernel/ns_last_pid");
      last << wanted - 1;
    }
    const pid_t pid = spawn(words, standard_input);
    if (pid == wanted) return pid;
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  return -1;
}

class ChangingProcesses : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::bind_program_table();
    ASSERT_TRUE(game::running_games().empty()) << "another Kov3.exe is running; these tests start their own";
  }
  // Ticks every 100 ms until the game id is `wanted`; the number of ticks
  // that took, or 0 when it never was within `ticks`.
  static int ticks_until(std::uint32_t wanted, int ticks) {
    for (int tick = 1; tick <= ticks; ++tick) {
      trainer::find_game_tick();
      if (trainer::game_process_id() == wanted) return tick;
      std::this_thread::sleep_for(100ms);
    }
    return 0;
  }
};

TEST_F(ChangingProcesses, AnExitedGameNotYetReapedIsPassedOverForALiveOne) {
  UnreapedGame exited;
  exited.end_unreaped();
  game::StandInGame live({.require_only_game = false});
  trainer::find_game_tick();
  EXPECT_EQ(trainer::game_process_id(), live.pid());
  trainer::find_game_tick();
  EXPECT_EQ(trainer::game_process_id(), live.pid()) << "and on the ticks after";
}

TEST_F(ChangingProcesses, AnAttachedGameThatExitsUnreapedIsLostAtTheNextTick) {
  UnreapedGame attached;
  ASSERT_EQ(ticks_until(attached.pid(), 1), 1);
  // Let it grow old, so that its name is no longer read on every tick.
  const auto old = std::chrono::steady_clock::now() + kPastYoung;
  while (std::chrono::steady_clock::now() < old) ASSERT_EQ(ticks_until(attached.pid(), 1), 1);
  attached.end_unreaped();
  trainer::find_game_tick();
  EXPECT_EQ(trainer::game_process_id(), 0u);
}

TEST_F(ChangingProcesses, AGameIsFoundAtTheFirstTickAmongTwoThousandOtherProcesses) {
  Sleepers others(2000);
  ASSERT_EQ(others.count(), 2000u);
  for (int i = 0; i < 3; ++i) trainer::find_game_tick();  // the sleepers are known
  ASSERT_EQ(trainer::game_process_id(), 0u);
  game::StandInGame started;
  trainer::find_game_tick();
  EXPECT_EQ(trainer::game_process_id(), started.pid());
  started.quit();
  trainer::find_game_tick();
  EXPECT_EQ(trainer::game_process_id(), 0u) << "quitting is noticed at the next tick";
}

TEST_F(ChangingProcesses, WhenTheFirstCopyQuitsTheSecondIsFoundAtTheNextTick) {
  auto first = std::make_unique<game::StandInGame>();
  game::StandInGame second({.require_only_game = false});
  const std::vector<std::uint32_t> listed = game::running_games();
  ASSERT_EQ(listed.size(), 2u);
  trainer::find_game_tick();
  ASSERT_EQ(trainer::game_process_id(), listed[0]);
  const std::uint32_t other = listed[0] == first->pid() ? second.pid() : first->pid();
  if (listed[0] == first->pid()) {
    first.reset();
  } else {
    second.quit();
  }
  trainer::find_game_tick();
  EXPECT_EQ(trainer::game_process_id(), listed[0] == other ? 0u : other);
}

TEST_F(ChangingProcesses, ALongRunningProcessRenamedToTheGameIsFoundWithinTheSlowPass) {
  UnreapedGame renamed(/*wait_for_line=*/true);
  const auto old = std::chrono::steady_clock::now() + kPastYoung;
  while (std::chrono::steady_clock::now() < old) ASSERT_EQ(ticks_until(0, 1), 1);
  renamed.send_line();
  for (int i = 0; i < 500 && !renamed.named_as_the_game(); ++i) std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(renamed.named_as_the_game());
  // The slow re-reading of an old process's name takes longer the more
  // processes run; two ticks of margin, and room for a few more processes.
  const int slow_pass_ticks =
      static_cast<int>(platform::linux_os::ProcessNameCache::slow_read_period_ns(proc_entries() + 100) / 100'000'000) + 2;
  EXPECT_NE(ticks_until(renamed.pid(), slow_pass_ticks), 0);
}

// A pid is handed on between two ticks, once from an old game to another
// program and once from an old other program to a game: the name cached for
// the pid belongs to the process that has gone.
TEST_F(ChangingProcesses, APidHandedOnIsNotTakenForWhatItWasBefore) {
  if (geteuid() != 0) GTEST_SKIP() << "choosing the next pid needs root";
  auto game_first = std::make_unique<UnreapedGame>();
  const pid_t pid = static_cast<pid_t>(game_first->pid());
  ASSERT_NE(ticks_until(game_first->pid(), 50), 0);
  const auto old = std::chrono::steady_clock::now() + kPastYoung;
  while (std::chrono::steady_clock::now() < old) ASSERT_EQ(ticks_until(game_first->pid(), 1), 1);
  game_first.reset();  // killed and reaped
  const pid_t sleeper = spawn_at(pid, {"sleep", "600"});
  ASSERT_EQ(sleeper, pid) << "the pid could not be handed on";
  trainer::find_game_tick();
  EXPECT_EQ(trainer::game_process_id(), 0u) << "another program under the game's old pid";

  // Now the other way: the sleeper grows old under the pid, then a game takes it.
  // Left alone, the kernel gives a pid again only after it has handed out
  // every other free one, so the pid handed out last before the game takes
  // it is another one: one is handed out here, as that would.
  const pid_t between = spawn({"true"});
  ASSERT_GT(between, 0);
  waitpid(between, nullptr, 0);
  const auto sleeper_old = std::chrono::steady_clock::now() + kPastYoung;
  while (std::chrono::steady_clock::now() < sleeper_old) ASSERT_EQ(ticks_until(0, 1), 1);
  kill(sleeper, SIGKILL);
  waitpid(sleeper, nullptr, 0);
  char folder[] = "/tmp/kov3-reused-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string link = std::string(folder) + "/Kov3.exe";
  ASSERT_EQ(symlink(game::stand_in_game_path().c_str(), link.c_str()), 0);
  int input[2];
  ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
  const pid_t game_second = spawn_at(pid, {link}, input[0]);
  close(input[0]);
  wait_until_named_as_the_game(game_second);
  trainer::find_game_tick();
  EXPECT_EQ(trainer::game_process_id(), static_cast<std::uint32_t>(pid)) << "the game under another program's old pid";
  close(input[1]);
  if (game_second > 0) waitpid(game_second, nullptr, 0);
  unlink(link.c_str());
  rmdir(folder);
  ASSERT_EQ(game_second, pid) << "the pid could not be handed on";
}

// The game's root pointer: a page every copy of the stand-in game maps writable.
constexpr trainer::GameAddress kRootPointer = 0x640D80;

// Reads 4 bytes straight from a process, past everything under test.
bool bare_read(pid_t pid, trainer::GameAddress address, std::int32_t& value) {
  iovec local{&value, 4};
  iovec remote{reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), 4};
  return process_vm_readv(pid, &local, 1, &remote, 1, 0) == 4;
}

// The game's root pointer once a freshly started copy has set it up; 0 when
// it never does.
std::int32_t wait_for_root(pid_t pid) {
  std::int32_t root = 0;
  for (int i = 0; i < 1000 && !(bare_read(pid, kRootPointer, root) && root != 0); ++i) std::this_thread::sleep_for(1ms);
  return root;
}

TEST_F(ChangingProcesses, WritesMeantForAnEndedGameNeverReachTheProgramGivenItsPid) {
  if (geteuid() != 0) GTEST_SKIP() << "choosing the next pid needs root";
  auto ended = std::make_unique<UnreapedGame>();
  const pid_t pid = static_cast<pid_t>(ended->pid());
  ASSERT_EQ(ticks_until(ended->pid(), 1), 1);
  ASSERT_NE(wait_for_root(pid), 0) << "the game never set up its memory";
  ASSERT_TRUE(trainer::read_game_value(ended->pid(), kRootPointer).value) << "the game is open to the trainer";
  ended.reset();  // killed and reaped

  // Another program under the pid, before the next search tick: a copy of the
  // stand-in game under another name, with the same writable page.
  char folder[] = "/tmp/kov3-taken-over-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string link = std::string(folder) + "/Other.exe";
  ASSERT_EQ(symlink(game::stand_in_game_path().c_str(), link.c_str()), 0);
  int input[2];
  ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
  const pid_t other = spawn_at(pid, {link}, input[0]);
  close(input[0]);
  const std::int32_t before = other == pid ? wait_for_root(other) : 0;
  if (other == pid && before != 0) {
    const trainer::WriteResult write = trainer::write_game_value(static_cast<std::uint32_t>(pid), kRootPointer, 0x1234);
    EXPECT_FALSE(write.written);
    EXPECT_EQ(write.problem, trainer::AccessProblem::game_not_found);
    const trainer::ReadResult read = trainer::read_game_value(static_cast<std::uint32_t>(pid), kRootPointer);
    EXPECT_FALSE(read.value);
    EXPECT_EQ(read.problem, trainer::AccessProblem::game_not_found);
    std::int32_t after = 0;
    EXPECT_TRUE(bare_read(other, kRootPointer, after));
    EXPECT_EQ(after, before) << "a write meant for the ended game reached the program under its pid";

    // A search since then has seen what runs under the pid: the pid is open
    // again to whoever asks for it on purpose.
    trainer::find_game_tick();
    EXPECT_EQ(trainer::game_process_id(), 0u);
    const trainer::ReadResult again = trainer::read_game_value(static_cast<std::uint32_t>(pid), kRootPointer);
    EXPECT_EQ(again.value, std::optional<std::int32_t>(before));
  }
  close(input[1]);
  if (other > 0) waitpid(other, nullptr, 0);
  unlink(link.c_str());
  rmdir(folder);
  ASSERT_EQ(other, pid) << "the pid could not be handed on";
  ASSERT_NE(before, 0) << "the other program never set up its memory";
}

TEST_F(ChangingProcesses, ABurstOfTransfersAsksOnceAMillisecondWhetherTheGameRunsAndSeesItEnd) {
  UnreapedGame attached;
  const std::uint32_t pid = attached.pid();
  const std::int32_t root = wait_for_root(static_cast<pid_t>(pid));
  ASSERT_NE(root, 0) << "the game never set up its memory";
  // Each transfer opens and closes the game, as the lock timers do.
  const std::uint64_t checks_before = platform::linux_os::ProcessIdentity::kernel_checks();
  const auto start = std::chrono::steady_clock::now();
  constexpr int kTransfers = 400;
  for (int i = 0; i < kTransfers; ++i) {
    ASSERT_EQ(trainer::read_game_value(pid, kRootPointer).value, std::optional<std::int32_t>(root)) << i;
    ASSERT_TRUE(trainer::write_game_value(pid, kRootPointer, root).written) << i;
  }
  const auto elapsed_ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  const std::uint64_t checks = platform::linux_os::ProcessIdentity::kernel_checks() - checks_before;
  EXPECT_LE(checks, static_cast<std::uint64_t>(elapsed_ms.count()) + 2)
      << "asked " << checks << " times in " << elapsed_ms.count() << " ms for " << 2 * kTransfers << " transfers";

  // Exited but not reaped: the pid still names it, yet nothing moves.
  attached.end_unreaped();
  const trainer::ReadResult read = trainer::read_game_value(pid, kRootPointer);
  EXPECT_FALSE(read.value);
  EXPECT_EQ(read.problem, trainer::AccessProblem::game_not_found);
  const trainer::WriteResult write = trainer::write_game_value(pid, kRootPointer, root);
  EXPECT_FALSE(write.written);
  EXPECT_EQ(write.problem, trainer::AccessProblem::game_not_found);
}

// A game process that execs: under another name, and under the game's own
// name (a new program all the same, with memory of its own). Reads and writes
// through the pid fail from the exec on, as for a game that has ended, even
// within the millisecond that a burst of transfers shares one check, and the
// program is not written. Once a search has seen what runs under the pid, it
// is opened afresh, and attached when it bears the game's name.
TEST_F(ChangingProcesses, AGameThatExecsIsNoLongerWrittenUntilASearchHasSeenIt) {
  for (const char* next_name : {"Other.exe", "Kov3.exe"}) {
    SCOPED_TRACE(next_name);
    game::StandInGame game;
    const std::uint32_t pid = game.pid();
    trainer::find_game_tick();
    ASSERT_EQ(trainer::game_process_id(), pid);
    const std::int32_t root = wait_for_root(static_cast<pid_t>(pid));
    ASSERT_NE(root, 0) << "the game never set up its memory";
    ASSERT_TRUE(trainer::write_game_value(pid, kRootPointer, root).written);

    game.exec_as(next_name);
    std::int32_t fresh_root = 0;
    ASSERT_TRUE(bare_read(static_cast<pid_t>(pid), kRootPointer, fresh_root));
    // Right after the exec, and again at once: a check shared by a burst
    // must not let the second through.
    for (int transfer = 0; transfer < 2; ++transfer) {
      const trainer::WriteResult write = trainer::write_game_value(pid, kRootPointer, 0x1234);
      EXPECT_FALSE(write.written) << transfer;
      EXPECT_EQ(write.problem, trainer::AccessProblem::game_not_found) << transfer;
      EXPECT_FALSE(trainer::read_game_value(pid, kRootPointer).value) << transfer;
    }
    std::int32_t after = 0;
    EXPECT_TRUE(bare_read(static_cast<pid_t>(pid), kRootPointer, after));
    EXPECT_EQ(after, fresh_root) << "written after the exec";

    trainer::find_game_tick();
    const bool still_the_games_name = std::string(next_name) == "Kov3.exe";
    EXPECT_EQ(trainer::game_process_id(), still_the_games_name ? pid : 0u);
    EXPECT_EQ(trainer::read_game_value(pid, kRootPointer).value, std::optional<std::int32_t>(fresh_root));
  }
}

int open_descriptors() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) count += entry.path().filename() != "";
  return count;
}

TEST_F(ChangingProcesses, AYoungProcessRenamedToTheGameIsFoundAtTheNextTick) {
  UnreapedGame renamed(/*wait_for_line=*/true);
  // Seen while young: its name is read again on every tick.
  for (int tick = 0; tick < 3; ++tick) ASSERT_EQ(ticks_until(0, 1), 1);
  renamed.send_line();
  for (int i = 0; i < 500 && !renamed.named_as_the_game(); ++i) std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(renamed.named_as_the_game());
  EXPECT_EQ(ticks_until(renamed.pid(), 1), 1);
}

TEST_F(ChangingProcesses, ProcessesThatComeAndGoLeaveNothingBehind) {
  trainer::find_game_tick();
  const std::size_t before = platform::linux_os::cached_process_count();
  // The files of young processes kept open between ticks (at most 64) are
  // counted apart.
  const auto kept_files = [] { return static_cast<int>(platform::linux_os::kept_process_file_count()); };
  const int descriptors_before = open_descriptors() - kept_files();
  // Between ticks, many short-lived processes start and end.
  for (int round = 0; round < 20; ++round) {
    std::vector<pid_t> brief;
    for (int i = 0; i < 50; ++i) brief.push_back(spawn({"sleep", "0.05"}));
    trainer::find_game_tick();  // they are seen and cached
    EXPECT_EQ(open_descriptors() - kept_files(), descriptors_before) << "round " << round;
    EXPECT_LE(kept_files(), 64) << "round " << round;
    for (pid_t pid : brief) waitpid(pid, nullptr, 0);
  }
  trainer::find_game_tick();
  const std::size_t after = platform::linux_os::cached_process_count();
  const int listed_now = proc_entries();
  // The machine's own processes come and go meanwhile, hence the margin; a
  // leak would leave about a thousand entries.
  EXPECT_LE(after, before + 100);
  EXPECT_LE(after, static_cast<std::size_t>(listed_now) + 100);
  EXPECT_EQ(open_descriptors() - kept_files(), descriptors_before) << "files left open that nothing counts";
  EXPECT_LT(kept_files(), 50) << "the files of the ended processes are still kept";
}

// The process list between walks of /proc. While no pid is handed out a
// listing walks nothing and reads only the processes it knows; the watched
// game quitting, exiting unreaped or handing over to a second copy must still
// show at the very next listing. The number that tells whether a pid was
// handed out is held still in a file of the test's own, in each of its forms.
using Form = platform::linux_os::PidsHandedOut::Form;

class QuietListings : public ::testing::TestWithParam<Form> {
 protected:
  void SetUp() override {
    char path[] = "/tmp/kov3-counts-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    counts_path_ = path;
    set_mark(100);
  }
  void TearDown() override { unlink(counts_path_.c_str()); }

  platform::linux_os::PidsHandedOut::Source source() const { return {counts_path_.c_str(), GetParam()}; }

  // Writes the file as the kernel writes /proc/loadavg or /proc/stat.
  void set_mark(std::uint64_t mark) {
    if (GetParam() == Form::kLastPid) {
      std::ofstream(counts_path_) << "0.15 0.10 0.05 1/180 " << mark << "\n";
    } else {
      std::ofstream(counts_path_) << "cpu  1 2 3 4\nctxt 5\nprocesses " << mark << "\nprocs_running 1\n";
    }
  }
  // The pids bearing the game's name, in list order.
  static std::vector<std::uint32_t> games(platform::linux_os::ProcessNameCache& cache) {
    std::vector<platform::linux_os::ProcessRecord> listed;
    EXPECT_TRUE(cache.list(listed));
    std::vector<std::uint32_t> pids;
    for (const auto& record : listed) {
      if (strcasecmp(record.name, "Kov3.exe") == 0) pids.push_back(record.pid);
    }
    return pids;
  }

  std::string counts_path_;
};

INSTANTIATE_TEST_SUITE_P(BothForms, QuietListings, ::testing::Values(Form::kLastPid, Form::kCreatedCount),
                         [](const auto& form) { return form.param == Form::kLastPid ? "last_pid" : "created_count"; });

using Pids = std::vector<std::uint32_t>;

TEST_P(QuietListings, TheWatchedGameQuittingOrExitingUnreapedShowsAtTheNextListing) {
  platform::linux_os::ProcessNameCache cache(source());
  ASSERT_TRUE(cache.ready());
  auto first = std::make_unique<game::StandInGame>(game::StartOptions{.require_only_game = false});
  UnreapedGame second;
  ASSERT_LT(first->pid(), second.pid()) << "the pids wrapped around between the two starts";
  ASSERT_EQ(games(cache), (Pids{first->pid(), second.pid()}));
  cache.watch("kov3.EXE");
  const std::uint64_t walks = cache.walks();
  ASSERT_EQ(games(cache), (Pids{first->pid(), second.pid()}));
  ASSERT_EQ(cache.walks(), walks) << "nothing was created, yet the listing walked /proc";

  first->quit();  // and reaped
  EXPECT_EQ(games(cache), (Pids{second.pid()})) << "the second copy takes over at once";
  second.end_unreaped();
  EXPECT_EQ(games(cache), Pids{}) << "a young game that exits unreaped drops out at once";
}

TEST_P(QuietListings, ANewGameIsListedOnceTheNumberMovesAndWithinTheSlowPassIfItNeverDoes) {
  platform::linux_os::ProcessNameCache cache(source());
  ASSERT_EQ(games(cache), Pids{});
  UnreapedGame started;
  set_mark(101);
  EXPECT_EQ(games(cache), (Pids{started.pid()})) << "at the first listing after the number moved";

  // A number that misses a creation (it cannot, but the listing must not
  // depend on it for long): the regular walk finds the game all the same.
  UnreapedGame unannounced;
  int listings = 0;
  while (games(cache) != Pids{started.pid(), unannounced.pid()} && ++listings < kSlowPassTicks) {
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_LT(listings, kSlowPassTicks);
}

TEST_P(QuietListings, WithoutAReadableNumberEveryListingWalks) {
  struct Case {
    const char* what;
    std::string counts;  // the file's text; empty: no file at all
  };
  const std::vector<Case> cases =
      GetParam() == Form::kLastPid
          ? std::vector<Case>{{"no file", ""},
                              {"no last field", "0.15 0.10 0.05 1/180\n"},
                              {"a last field that is no number", "0.15 0.10 0.05 1/180 many\n"},
                              {"a number cut short", "0.15 0.10 0.05 1/180 12x\n"}}
          : std::vector<Case>{{"no file", ""},
                              {"no count in it", "cpu  1 2 3 4\nctxt 5\n"},
                              {"a count that is no number", "cpu  1\nprocesses many\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.counts.empty()) {
      unlink(counts_path_.c_str());
    } else {
      std::ofstream(counts_path_) << c.counts;
    }
    platform::linux_os::ProcessNameCache cache(source());
    ASSERT_EQ(games(cache), Pids{});
    UnreapedGame started;
    EXPECT_EQ(games(cache), (Pids{started.pid()}));
    EXPECT_EQ(cache.walks(), 2u);
  }
}

// The last pid is trusted only where it covers every pid /proc shows: where
// /proc is this program's own pid namespace, as here.
TEST(PidsHandedOut, TheLastPidIsReadWhereProcIsTheProgramsOwnNamespace) {
  ASSERT_EQ(std::filesystem::read_symlink("/proc/self").string(), std::to_string(getpid()))
      << "this test runs where /proc shows its own pid namespace";
  platform::linux_os::ProcessNameCache cache;
  ASSERT_TRUE(cache.ready());
  EXPECT_EQ(cache.pids_form(), Form::kLastPid);
  const int folder = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  platform::linux_os::PidsHandedOut last(folder, platform::linux_os::PidsHandedOut::kLastPid);
  std::uint64_t before = 0;
  ASSERT_TRUE(last.read(before));
  UnreapedGame started;
  std::uint64_t after = 0;
  ASSERT_TRUE(last.read(after));
  EXPECT_NE(after, before) << "a process was created and the last pid stood still";
  close(folder);
}

// In a pid namespace of its own under the /proc of the one above, the last pid
// would miss the processes created above: the count is read instead.
TEST(PidsHandedOut, TheCountIsReadWhereProcShowsAnotherNamespace) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Without root, a user namespace of its own grants the pid namespace.
    const int flags = geteuid() == 0 ? CLONE_NEWPID : CLONE_NEWUSER | CLONE_NEWPID;
    if (unshare(flags) != 0) _exit(10);
    const pid_t inner = fork();  // the first process of the new namespace
    if (inner < 0) _exit(11);
    if (inner == 0) {
      platform::linux_os::ProcessNameCache cache;
      _exit(!cache.ready() ? 12 : cache.pids_form() == Form::kCreatedCount ? 0 : 13);
    }
    int status = 0;
    if (waitpid(inner, &status, 0) != inner || !WIFEXITED(status)) _exit(14);
    _exit(WEXITSTATUS(status));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no pid namespace could be made; 12: /proc did not open; "
                                       "13: the last pid was read";
}

}  // namespace
