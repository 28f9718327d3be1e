// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/startup/startup_run.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "tests/support/child_process.h"

namespace startup_bench {
namespace {

double milliseconds_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// One field of /proc/<pid>/status, in its own unit (kB for memory); -1 when absent.
long status_field(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, field.size() + 1, field + ":") == 0) return std::stol(line.substr(field.size() + 1));
  }
  return -1;
}

// The program under test, ended and reaped whatever way the run leaves.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  ~Child() {
    if (pid_ > 0) end();
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  pid_t pid() const { return pid_; }

  // True while the child has not ended (it is not reaped here: its usage
  // figures are read once it is ended on purpose).
  bool alive() const {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
  }

  // SIGTERM first: neither program handles it, so it ends at once, without
  // running its shutdown, and the peak it reached while running is what
  // ru_maxrss keeps. SIGKILL only if it is still there after the grace.
  rusage end(bool* needed_kill = nullptr) {
    rusage usage{};
    kill(pid_, SIGTERM);
    bool killed = false;
    const Clock::time_point give_up = Clock::now() + std::chrono::seconds(2);
    for (;;) {
      const pid_t reaped = wait4(pid_, nullptr, killed ? 0 : WNOHANG, &usage);
      if (reaped == pid_ || (reaped < 0 && errno != EINTR)) break;
      if (!killed && Clock::now() >= give_up) {
        kill(pid_, SIGKILL);
        killed = true;
        continue;
      }
      if (!killed) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    pid_ = 0;
    if (needed_kill != nullptr) *needed_kill = killed;
    return usage;
  }

 private:
  pid_t pid_;
};

}  // namespace

RunFigures measure_start(const ProgramUnderTest& program, WindowWatch& watch, const std::vector<PixelSample>& samples,
                         int settle_ms, int timeout_ms) {
  watch.drain();
  const Clock::time_point started = Clock::now();
  Child child(test_support::start_or_throw(program.argv, {.quiet = true}));
  const Clock::time_point deadline = started + std::chrono::milliseconds(timeout_ms);
  const auto alive = [&child] { return child.alive(); };

  RunFigures figures;
  Clock::time_point mapped_at;
  const xcb_window_t window =
      watch.wait_for_map(program.window_width, program.window_height, deadline, alive, mapped_at);
  if (window == XCB_NONE) {
    throw std::runtime_error(program.name + ": no " + std::to_string(program.window_width) + "x" +
                             std::to_string(program.window_height) + " window was mapped" +
                             (child.alive() ? " in time" : "; the program ended"));
  }
  Clock::time_point painted_at;
  if (!watch.wait_for_pixels(window, samples, deadline, alive, std::chrono::microseconds(2000), painted_at)) {
    throw std::runtime_error(program.name + ": the window never showed the start picture" +
                             (child.alive() ? "" : "; the program ended"));
  }
  figures.mapped_ms = milliseconds_between(started, mapped_at);
  figures.painted_ms = milliseconds_between(started, painted_at);

  std::this_thread::sleep_for(std::chrono::milliseconds(settle_ms));
  if (!child.alive()) throw std::runtime_error(program.name + " ended by itself after its window showed");
  figures.hwm_mib = static_cast<double>(status_field(child.pid(), "VmHWM")) / 1024.0;
  figures.threads = static_cast<int>(status_field(child.pid(), "Threads"));
  const rusage usage = child.end(&figures.needed_kill);
  figures.max_rss_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
  figures.cpu_ms = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
  return figures;
}

}  // namespace startup_bench
