// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer as a player meets it: the real program started as a child on a
// private X server (Xvfb with a tray host), its windows found by their sizes,
// and real pointer and key input made with xdotool.
//
// The start and main windows share one title and the instructions and about
// windows have none, so windows are told apart by their sizes, which are fixed.
// Only processes started here are ended here, each by its own process id.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/x_session.h"

namespace desktop {

struct Size {
  int width;
  int height;
  bool operator==(const Size&) const = default;
};

inline constexpr Size kStartWindow{637, 467};
inline constexpr Size kMainWindow{429, 404};
inline constexpr Size kInstructionsWindow{600, 283};
inline constexpr Size kAboutWindow{360, 220};

struct Window {
  unsigned long id = 0;
  std::string name;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  Size size() const { return {width, height}; }
};

// Calls `done` until it is true or `limit` passes; gives `done()`. The limit
// only keeps a broken test from hanging: nothing asserts on how long it took.
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30));

// Where the programs under test are; set by the build.
std::string trainer_binary();

class Desktop {
 public:
  Desktop() = default;
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // Starts the X server, (with `window_manager`) openbox, and (with `tray`)
  // trayer as the tray host, and puts a recording xdg-open first on the
  // trainer's PATH. False, with `error`, when a tool is missing or does not
  // start.
  bool start(std::string& error, bool tray = true, bool window_manager = false);
  const std::string& display() const { return server_.display(); }
  // Ends the tray host, as when a panel quits.
  void stop_tray() { trayer_.stop(); }
  // Starts the tray host, as when a panel starts after the trainer.
  bool start_tray(std::string& error);
  // Ends the X server under the trainer, as when a session ends.
  void kill_display();

  // Starts the trainer with sound quiet and the recording xdg-open, with the
  // given arguments and further environment variables. Its standard input is
  // a pipe that stays open while this lives (a game it starts reads it).
  // With a `starter`, that program is run with the trainer's path and the
  // arguments after it (the dynamic loader, say).
  bool start_trainer(const std::vector<std::string>& arguments = {},
                     const std::vector<std::pair<std::string, std::string>>& environment = {},
                     const std::string& starter = {});
  pid_t trainer_pid() const { return trainer_; }
  bool trainer_running();
  // The trainer's exit code once it has ended, or nothing if it does not end
  // (or ends by a signal).
  std::optional<int> wait_for_trainer_exit();
  // The trainer's wait status once it has ended (as waitpid gives it), or
  // nothing if it does not end.
  std::optional<int> wait_for_trainer_end();
  std::string trainer_output() const;
  // Starts the trainer once more, beside the one started above and as that
  // one was started, and waits for it to end: its exit code, or nothing
  // when it did not end in time or ended by a signal. What it wrote goes to
  // `output`.
  std::optional<int> run_another_trainer(std::string* output = nullptr);

  // The trainer's viewable windows, the tray icon included.
  std::vector<Window> windows();
  // Looks for the windows of a trainer that another program started (a
  // shell on a terminal, say) instead of the one start_trainer started.
  void look_at_windows_of(pid_t trainer) { windows_owner_ = trainer; }
  std::optional<Window> find(Size size);
  std::optional<Window> wait_for(Size size);
  bool wait_until_gone(Size size);
  // A viewable window of the trainer that is none of its four windows and not
  // the tray icon: a message box.
  std::optional<Window> wait_for_prompt();
  bool prompt_showing();
  // The trainer's icon inside the tray host.
  std::optional<Window> wait_for_tray_icon();
  std::optional<Window> geometry_of(unsigned long id);

  // Input. Clicks and presses go to absolute screen places; the pointer is
  // put back in the screen's lower right corner afterwards, away from every
  // window, so that no button stays drawn in its pointer-over look.
  int xdotool(const std::vector<std::string>& arguments);
  void click(const Window& window, int x, int y);
  void drag(const Window& window, int x, int y, int dx, int dy);
  void key(const std::string& name);
  void focus(const Window& window);
  void park_pointer();

  // The arguments the trainer started xdg-open with, one call a line.
  std::vector<std::string> browser_calls() const;

  // A picture of the window's place on the screen, as PNG; false when the
  // capture failed.
  bool screenshot(const Window& window, const std::string& path);

 private:
  test_support::StartOptions trainer_options() const;

  testx::Xvfb server_;
  testx::Child trayer_;
  testx::Child window_manager_;
  pid_t trainer_ = -1;
  int trainer_input_ = -1;  // the write end of the trainer's standard input
  pid_t windows_owner_ = -1;  // see look_at_windows_of
  std::optional<int> exit_code_;
  int wait_status_ = 0;
  std::string folder_;
};

}  // namespace desktop
