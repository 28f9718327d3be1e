// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/client/stand_in_game.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/linux/process/process_snapshot.h"

// The process's own environment, passed unchanged to the spawned game.
extern char** environ;

namespace game {
namespace {

// Waits this long for the game to answer: only a hung game ever takes it.
constexpr int kAnswerTimeoutMs = 30000;

std::runtime_error failure(const std::string& what) { return std::runtime_error("stand-in game: " + what); }

// Only ASCII letters are folded; the sizes must agree before any byte is compared.
bool same_name_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// For example, {12, 40} gives "12, 40", and an empty list gives an empty string.
std::string describe(const std::vector<std::uint32_t>& pids) {
  std::string text;
  for (std::uint32_t pid : pids) text += (text.empty() ? "" : ", ") + std::to_string(pid);
  return text;
}

}  // namespace

// An unset or empty TRAINER_STAND_IN_GAME falls back to the path fixed at build time.
std::string stand_in_game_path() {
  if (const char* path = std::getenv("TRAINER_STAND_IN_GAME"); path != nullptr && *path != '\0') return path;
  return TRAINER_STAND_IN_GAME_PATH;
}

// The list is empty both when nothing matches and when no process snapshot could be taken.
std::vector<std::uint32_t> running_games() {
  std::vector<std::uint32_t> pids;
  const auto snapshot = platform::linux_os::take_process_snapshot();
  if (!snapshot) return pids;
  for (const auto& process : snapshot->processes) {
    if (same_name_ignoring_case(process.name, "Kov3.exe")) pids.push_back(process.pid);
  }
  return pids;
}

// The order is link, pipes, spawn, then the ready handshake. Once the child exists, a failed
// handshake or check kills and reaps it before the exception is passed on.
StandInGame::StandInGame(StartOptions options) {
  if (options.require_only_game) {
    if (const std::vector<std::uint32_t> others = running_games(); !others.empty()) {
      throw failure("another Kov3.exe is already running (process " + describe(others) +
                    "). Stop it first: the trainer attaches to the first Kov3.exe it finds, and a test must "
                    "never write into a real game.");
    }
  }
  // mkdtemp writes over the XXXXXX in place, so the template must be a writable array.
  char folder[] = "/tmp/kov3-game-XXXXXX";
  if (mkdtemp(folder) == nullptr) throw failure(std::string("cannot make a folder: ") + std::strerror(errno));
  folder_ = folder;
  link_ = folder_ + "/" + options.file_name;
  const std::string target = options.program.empty() ? stand_in_game_path() : options.program;
  // The child is started through this link, so its process name is the link's file name and not
  // the target's.
  if (symlink(target.c_str(), link_.c_str()) != 0) {
    remove_link();
    throw failure("cannot link " + target + " as " + link_ + ": " + std::strerror(errno));
  }

  int input[2];
  int output[2];
  // O_CLOEXEC keeps these ends out of the child. The dup2 copies on standard input and output do
  // not carry the flag, so the child holds only those two.
  if (pipe2(input, O_CLOEXEC) != 0) throw failure("no pipe");
  if (pipe2(output, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    throw failure("no pipe");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  std::vector<std::string> words;
  words.push_back(options.first_argument.empty() ? link_ : options.first_argument);
  for (const std::string& argument : options.arguments) words.push_back(argument);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&pid_, link_.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes the child's ends so that read sees end of file once the child has gone,
  // instead of blocking.
  close(input[0]);
  close(output[1]);
  to_game_ = input[1];
  from_game_ = output[0];
  // posix_spawn returns the error number itself and does not set errno.
  if (spawned != 0) {
    pid_ = 0;
    close(to_game_);
    close(from_game_);
    remove_link();
    throw failure("cannot start " + link_ + ": " + std::strerror(spawned));
  }

  try {
    const std::string ready = read_line();
    // The first line must name the pid the spawn returned, which ties the answer to this child.
    if (ready != "ready pid=" + std::to_string(pid_)) throw failure("unexpected first line: " + ready);
    if (options.require_only_game) {
      const std::vector<std::uint32_t> found = running_games();
      // There must be exactly one match, and it must be this child; a second Kov3.exe started in
      // the meantime also fails here.
      if (found.size() != 1 || found[0] != pid()) {
        throw failure("the Kov3.exe found (process " + describe(found) + ") is not the one started (process " +
                      std::to_string(pid_) + ")");
      }
    }
  } catch (...) {
    kill();
    throw;
  }
}

// If quitting throws, kill ends the child without waiting for any answer.
StandInGame::~StandInGame() {
  try {
    quit();
  } catch (...) {
    kill();
  }
}

// Returns one line without its '\n' and keeps any bytes after it in pending_ for the next call.
// Each poll waits up to 30 s and starts again on EINTR; a timeout or end of file throws.
std::string StandInGame::read_line() {
  for (;;) {
    if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    pollfd watched{from_game_, POLLIN, 0};
    const int ready = poll(&watched, 1, kAnswerTimeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) throw failure("no answer");
    char buffer[4096];
    const ssize_t n = read(from_game_, buffer, sizeof buffer);
    if (n <= 0) throw failure("the game has closed its output");
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

// An answer of "ok" gives an empty string and "ok X" gives X; any other answer throws with both
// the command and the answer.
std::string StandInGame::command(std::string_view line) {
  if (!running()) throw failure("not running");
  const std::string text = std::string(line) + "\n";
  if (write(to_game_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) throw failure("cannot send");
  const std::string answer = read_line();
  if (answer == "ok") return {};
  if (answer.starts_with("ok ")) return answer.substr(3);
  throw failure(std::string(line) + " -> " + answer);
}

std::int32_t StandInGame::get(std::string_view value) {
  // An answer that is not a number makes stoll throw std::invalid_argument.
  return static_cast<std::int32_t>(std::stoll(command("get " + std::string(value))));
}

void StandInGame::set(std::string_view value, std::int32_t number) {
  command("set " + std::string(value) + " " + std::to_string(number));
}

std::uint32_t StandInGame::address_of(std::string_view link) {
  // The answer is read as hexadecimal, so "8a0f0" gives 565488.
  return static_cast<std::uint32_t>(std::stoul(command("addr " + std::string(link)), nullptr, 16));
}

// Splits the answer on single blanks into name=value pairs. For example, "money=5 s5.stamina=?"
// gives money → 5 and s5.stamina → ?. Words without '=' are skipped, and a repeated name keeps its
// last value.
std::map<std::string, std::string> StandInGame::report() {
  std::map<std::string, std::string> values;
  const std::string line = command("report");
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    const std::string pair = line.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    if (equals != std::string::npos) values[pair.substr(0, equals)] = pair.substr(equals + 1);
    start = end + 1;
  }
  return values;
}

// After "stray ", the words come in threes (address, before, after) until a word "and". For
// example, "stray 10 00 ff and 2 more" gives "10 00 -> ff" and "and 2 more". A trailing group
// shorter than three also goes into the last entry.
std::vector<std::string> StandInGame::stray_writes() {
  const std::string answer = command("guard check");
  if (answer == "clean") return {};
  if (!answer.starts_with("stray ")) throw failure("guard check -> " + answer);
  std::vector<std::string> words;
  std::size_t start = 6;
  while (start < answer.size()) {
    std::size_t end = answer.find(' ', start);
    if (end == std::string::npos) end = answer.size();
    words.push_back(answer.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::string> strays;
  std::size_t i = 0;
  for (; i + 2 < words.size() && words[i] != "and"; i += 3) {
    strays.push_back(words[i] + " " + words[i + 1] + " -> " + words[i + 2]);
  }
  if (i < words.size()) {  // "and N more"
    std::string rest;
    for (; i < words.size(); ++i) rest += (rest.empty() ? "" : " ") + words[i];
    strays.push_back(rest);
  }
  return strays;
}

void StandInGame::reset_guard() { command("guard reset"); }

void StandInGame::exec_as(std::string_view file_name) {
  const std::string link = folder_ + "/" + std::string(file_name);
  // Clearing the name first keeps symlink from failing because the name already exists. The
  // previous link is kept in older_links_ so that remove_link deletes it too.
  unlink(link.c_str());  // a name it ran under before, in its own folder
  if (symlink(stand_in_game_path().c_str(), link.c_str()) != 0) {
    throw failure("cannot link the stand-in game as " + link + ": " + std::strerror(errno));
  }
  older_links_.push_back(link_);
  link_ = link;
  // command takes the "ok" for exec; after it, the new program must send its own ready line with
  // the same pid.
  command("exec " + link);
  const std::string ready = read_line();
  if (ready != "ready pid=" + std::to_string(pid_)) throw failure("unexpected first line after exec: " + ready);
}

// The pidfd polls readable once the child has exited; if that has not happened within timeout_ms,
// the child is killed. Without a pidfd, waitpid blocks with no time limit.
void StandInGame::wait_for_exit(int timeout_ms) {
  if (pid_ <= 0) return;
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  if (pidfd >= 0) {
    pollfd watched{pidfd, POLLIN, 0};
    while (poll(&watched, 1, timeout_ms) < 0 && errno == EINTR) {
    }
    const bool exited = (watched.revents & POLLIN) != 0;
    close(pidfd);
    if (!exited) ::kill(pid_, SIGKILL);  // our own child, which did not answer
  }
  while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  pid_ = 0;
}

void StandInGame::quit() {
  if (running()) {
    try {
      command("quit");
    } catch (const std::exception&) {
      // A game that cannot answer any more is ended below all the same.
    }
    // Closing the game's input before the wait gives a child that is blocked reading its input an
    // end of file.
    close(to_game_);
    to_game_ = -1;
    wait_for_exit(kAnswerTimeoutMs);
  }
  if (from_game_ >= 0) close(from_game_);
  if (to_game_ >= 0) close(to_game_);
  from_game_ = to_game_ = -1;
  remove_link();
}

// Unlike quit, no command is sent. Reaping right after SIGKILL leaves no zombie behind.
void StandInGame::kill() {
  if (running()) {
    ::kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = 0;
  }
  if (from_game_ >= 0) close(from_game_);
  if (to_game_ >= 0) close(to_game_);
  from_game_ = to_game_ = -1;
  remove_link();
}

// rmdir comes after the links because it removes only an empty folder. Clearing the names makes a
// second call, such as kill after quit, do nothing.
void StandInGame::remove_link() {
  for (const std::string& link : older_links_) unlink(link.c_str());
  older_links_.clear();
  if (!link_.empty()) unlink(link_.c_str());
  if (!folder_.empty()) rmdir(folder_.c_str());
  link_.clear();
  folder_.clear();
}

}  // namespace game
