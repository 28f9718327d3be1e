// SPDX-License-Identifier: GPL-3.0-or-later
// An interactive bash on a pseudo-terminal of its own, as a player's terminal
// window runs it: the shell leads its session, the terminal is its
// controlling terminal, and it runs each command line as a job with job
// control. The test types into the terminal (keys such as Ctrl+Z included)
// and reads what appears on it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace launch_test {

class TerminalShell {
 public:
  TerminalShell() = default;
  // Hangs up and ends the shell if it still runs.
  ~TerminalShell();
  TerminalShell(const TerminalShell&) = delete;
  TerminalShell& operator=(const TerminalShell&) = delete;

  // Starts `bash -i` without start-up files, with this process's
  // environment changed by `set` and without the variables named in
  // `unset`, and waits for its first prompt. False, with `error`, when it
  // does not start.
  bool start(const std::vector<std::pair<std::string, std::string>>& set, const std::vector<std::string>& unset,
             std::string& error);

  // Writes `text` to the terminal as typed keys.
  void type(const std::string& text);
  // Reads what the terminal shows until `text` appears after the end of the
  // text the last call found, or `limit` passes; whether it appeared.
  bool wait_for_output(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(30));
  // Reads whatever the terminal shows now (a terminal that is not read
  // fills up and stops its writers).
  void read_output();
  // Everything the terminal has shown.
  const std::string& output() const { return output_; }

  pid_t shell() const { return shell_; }
  // The process group that has the terminal's foreground.
  pid_t foreground_group() const;

  // Closes the terminal, as when its window is closed: the kernel hangs it
  // up and the shell gets SIGHUP.
  void hang_up();

 private:
  int terminal_ = -1;  // the master side
  pid_t shell_ = -1;
  std::string output_;
  std::size_t searched_ = 0;  // where wait_for_output looks from
};

}  // namespace launch_test
