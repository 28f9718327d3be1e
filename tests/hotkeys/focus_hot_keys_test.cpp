// SPDX-License-Identifier: GPL-3.0-or-later
// The hot keys follow the active window on a real X server with a real window
// manager (Xvfb and openbox, started here): held while the game's window, a
// window of this program or a window nobody can place is active, given back
// while another program's window is, and held throughout without a window
// manager. The game is the stand-in game with its window; "another program"
// is the same window in a process of another name, which is neither Wine's
// nor ours. Either window can take its _NET_WM_PID away, as a plain X
// program names no process; the X server then says whose it is, unless it
// lacks the extension for that.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <X11/keysym.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/client/stand_in_game.h"
#include "runtime/qt/x11_key_platform.h"
#include "tests/support/game_and_another_program.h"
#include "tests/support/x_client.h"
#include "tests/support/x_session.h"

namespace rt::hotkeys {
namespace {

// F1, F2, D, A, W, S as the trainer registers them.
constexpr std::int32_t kF1 = 33001, kF2 = 33002;
const std::vector<std::pair<std::int32_t, std::uint32_t>> kKeys = {
    {33001, 0x70}, {33002, 0x71}, {33003, 0x44}, {33004, 0x41}, {33005, 0x57}, {33006, 0x53}};
const char* const kPressed = "F2 w a s d F1";
const std::vector<std::int32_t> kFiredInOrder = {33002, 33005, 33004, 33006, 33003, 33001};

class FocusedHotKeys : public ::testing::TestWithParam<bool> {
 protected:
  bool with_window_manager() const { return GetParam(); }

  void SetUp() override {
    // Every tool is installed by tools/setup.sh; a missing one fails the test.
    for (const char* tool : {"Xvfb", "xdotool", "openbox"}) {
      ASSERT_TRUE(testx::have_program(tool)) << tool << " is not installed (tools/setup.sh installs it)";
    }
    ASSERT_TRUE(server_.start("1024x768x24", false, server_options())) << server_.error();
    setenv("DISPLAY", server_.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    probe_ = std::make_unique<testx::OtherClient>(server_.display());
    ASSERT_TRUE(probe_->connected());
    if (with_window_manager()) {
      std::string error;
      ASSERT_TRUE(testx::start_window_manager(window_manager_, server_.display(), error)) << error;
      ASSERT_TRUE(testx::wait_until([&] { return probe_->window_manager_running(); }, [] {}))
          << "openbox did not start";
    }
    static int argc = 1;
    static char name[] = "focus_hot_keys_test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QGuiApplication>(argc, argv);
    keys_ = std::make_unique<X11KeyPlatform>([this](std::int32_t id) { fired_.push_back(id); }, nullptr);
    keys_->on_taken_changed([this] { ++taken_changes_; });
    keys_->start_listening(0);
    for (const auto& [id, vk] : kKeys) ASSERT_TRUE(keys_->register_key(0, id, 0, vk).ok) << vk;
    const std::string not_started = test_support::start_game_and_another_program(game_, other_);
    ASSERT_TRUE(not_started.empty()) << not_started;
  }

  void TearDown() override {
    game_.reset();
    other_.reset();
    keys_.reset();
    app_.reset();
    probe_.reset();
  }

  virtual std::vector<std::string> server_options() const { return {}; }

  static std::string window_of(game::StandInGame& program) { return program.command("window"); }
  // The keysyms that reached a program's window.
  static std::vector<std::uint32_t> keys_of(game::StandInGame& program) {
    std::istringstream answer(program.command("keys"));
    std::size_t count = 0;
    answer >> count;
    std::vector<std::uint32_t> keysyms;
    std::string keysym;
    while (answer >> keysym) keysyms.push_back(static_cast<std::uint32_t>(std::stoul(keysym, nullptr, 16)));
    EXPECT_EQ(keysyms.size(), count);
    return keysyms;
  }

  void step() { QCoreApplication::processEvents(); }
  // Makes a window active the way a player does, through the window manager,
  // and waits until the keys have followed it. Without a window manager the
  // window gets the keyboard focus, and there is nothing to follow.
  void activate(const std::string& window) {
    const char* how = with_window_manager() ? "windowactivate" : "windowfocus";
    ASSERT_EQ(testx::run({"xdotool", how, "--sync", window}, server_.display()), 0) << how << " " << window;
    if (!with_window_manager()) {
      let_events_run();
      return;
    }
    // A window mapped a moment ago may not be managed yet: ask again until
    // the window manager says it is active.
    const std::uint32_t id = static_cast<std::uint32_t>(std::stoul(window));
    ASSERT_TRUE(testx::wait_until(
        [&] {
          if (probe_->active_window() == id) return true;
          testx::run({"xdotool", how, "--sync", window}, server_.display());
          return probe_->active_window() == id;
        },
        [&] { step(); }))
        << "window " << window << " did not become active";
    ASSERT_TRUE(testx::wait_until([&] { return keys_->followed_window() == id; }, [&] { step(); }))
        << "the keys did not follow window " << window;
  }
  // For checks that nothing happens: a while of event handling.
  void let_events_run() {
    for (int i = 0; i < 50; ++i) {
      step();
      usleep(2000);
    }
  }
  void press(const std::string& keys) {
    std::vector<std::string> command{"xdotool", "key"};
    std::istringstream words(keys);
    for (std::string word; words >> word;) command.push_back(word);
    ASSERT_EQ(testx::run(command, server_.display()), 0) << keys;
  }
  bool wait_fired(std::size_t count) {
    return testx::wait_until([&] { return fired_.size() >= count; }, [&] { step(); });
  }
  // Waits until a program's window has `count` keys; X delivers in order, so
  // whatever was pressed before them has been delivered or taken by then.
  bool wait_window_keys(game::StandInGame& program, std::size_t count) {
    return testx::wait_until([&] { return keys_of(program).size() >= count; }, [&] { step(); });
  }

  testx::Xvfb server_;
  testx::Child window_manager_;
  std::unique_ptr<testx::OtherClient> probe_;
  std::unique_ptr<QGuiApplication> app_;
  std::unique_ptr<X11KeyPlatform> keys_;
  std::unique_ptr<game::StandInGame> game_;
  std::unique_ptr<game::StandInGame> other_;
  std::vector<std::int32_t> fired_;
  int taken_changes_ = 0;
};

// Only a window manager says which window is active, so only with one are the
// keys ever given back.
class GivenBackHotKeys : public FocusedHotKeys {};

TEST_P(FocusedHotKeys, TheGamesWindowActiveTheKeysActAndTheWindowGetsNone) {
  activate(window_of(*game_));
  EXPECT_TRUE(keys_->holding(kF2));
  press(kPressed);
  ASSERT_TRUE(wait_fired(kFiredInOrder.size()));
  EXPECT_EQ(fired_, kFiredInOrder);
  press("q");
  ASSERT_TRUE(wait_window_keys(*game_, 1));
  EXPECT_EQ(keys_of(*game_), std::vector<std::uint32_t>{XK_q});
}

TEST_P(FocusedHotKeys, AnotherProgramActiveGetsTheKeysOnlyWithAWindowManager) {
  activate(window_of(*other_));
  if (!with_window_manager()) {
    // No window manager: nobody says which window is active, and the keys
    // stay with the trainer as they always did.
    EXPECT_TRUE(keys_->holding(kF2));
    press(kPressed);
    ASSERT_TRUE(wait_fired(kFiredInOrder.size()));
    press("q");
    ASSERT_TRUE(wait_window_keys(*other_, 1));
    EXPECT_EQ(keys_of(*other_), std::vector<std::uint32_t>{XK_q});
    return;
  }
  EXPECT_FALSE(keys_->holding(kF2));
  press(kPressed);
  ASSERT_TRUE(wait_window_keys(*other_, 6));
  EXPECT_EQ(keys_of(*other_), (std::vector<std::uint32_t>{XK_F2, XK_w, XK_a, XK_s, XK_d, XK_F1}));
  EXPECT_TRUE(fired_.empty());
  // Back to the game: the keys act again.
  activate(window_of(*game_));
  EXPECT_TRUE(keys_->holding(kF2));
  press("F2");
  ASSERT_TRUE(wait_fired(1));
  EXPECT_EQ(fired_, std::vector<std::int32_t>{kF2});
  EXPECT_TRUE(keys_of(*game_).empty());
  EXPECT_EQ(taken_changes_, 0) << "no key was taken meanwhile";
}

TEST_P(FocusedHotKeys, AWindowOfThisProgramActiveTheKeysAct) {
  activate(window_of(*other_));
  EXPECT_NE(keys_->holding(kF2), with_window_manager());
  QWindow own;
  own.setGeometry(50, 50, 200, 100);
  own.show();
  ASSERT_TRUE(testx::wait_until([&] { return own.isExposed(); }, [&] { step(); }));
  activate(std::to_string(own.winId()));
  EXPECT_TRUE(keys_->holding(kF2));
  press("s F1");
  ASSERT_TRUE(wait_fired(2));
  EXPECT_EQ(fired_, (std::vector<std::int32_t>{33006, kF1}));
}

TEST_P(FocusedHotKeys, ABareWindowOfThisProcessActiveTheKeysAreHeld) {
  activate(window_of(*other_));
  EXPECT_NE(keys_->holding(kF2), with_window_manager());
  // A bare window of its own connection, which names no process: the server
  // says the connection is this process's.
  testx::OtherClient bare(server_.display());
  ASSERT_TRUE(bare.connected());
  bare.take_focus();
  activate(std::to_string(bare.window()));
  EXPECT_TRUE(keys_->holding(kF2));
  press("d q");
  ASSERT_TRUE(testx::wait_until([&] { bare.poll(); return bare.pressed(XK_q); }, [&] { step(); }));
  ASSERT_TRUE(wait_fired(1));
  EXPECT_EQ(fired_, std::vector<std::int32_t>{33003});
  EXPECT_FALSE(bare.pressed(XK_d));
}

// While the keys are given back another program may take one; it is then
// taken (and so shown) until a later switch can grab it again, and the others
// go on working.
TEST_P(GivenBackHotKeys, AKeyTakenWhileGivenBackIsTakenUntilItCanBeHadAgain) {
  activate(window_of(*other_));
  EXPECT_FALSE(keys_->holding(kF2));
  auto holder = std::make_unique<testx::OtherClient>(server_.display());
  ASSERT_TRUE(holder->connected());
  ASSERT_TRUE(holder->grab(XK_F1, 0));
  activate(window_of(*game_));
  EXPECT_TRUE(keys_->holding(kF2));
  EXPECT_TRUE(keys_->taken(kF1));
  EXPECT_FALSE(keys_->holding(kF1));
  EXPECT_FALSE(keys_->taken(kF2));
  EXPECT_EQ(taken_changes_, 1);
  press("F1 F2");
  ASSERT_TRUE(wait_fired(1));
  EXPECT_EQ(fired_, std::vector<std::int32_t>{kF2});

  holder.reset();  // lets F1 go
  activate(window_of(*other_));
  EXPECT_FALSE(keys_->holding(kF2));
  activate(window_of(*game_));
  EXPECT_TRUE(keys_->holding(kF2));
  EXPECT_FALSE(keys_->taken(kF1));
  EXPECT_EQ(taken_changes_, 2);
  press("F1");
  ASSERT_TRUE(wait_fired(2));
  EXPECT_EQ(fired_.back(), kF1);
  EXPECT_TRUE(keys_of(*game_).empty());
}

// A key that another program holds when it is registered is registered all
// the same, taken; once that program lets it go, the next switch to the game
// takes it, as for a key taken while given back.
TEST_P(GivenBackHotKeys, AKeyHeldWhenRegisteredIsHadAtTheNextSwitchToTheGame) {
  constexpr std::int32_t kF7 = 33007;
  activate(window_of(*game_));
  auto holder = std::make_unique<testx::OtherClient>(server_.display());
  ASSERT_TRUE(holder->connected());
  ASSERT_TRUE(holder->grab(XK_F7, 0));
  ASSERT_TRUE(keys_->register_key(0, kF7, 0, 0x76).ok);
  EXPECT_TRUE(keys_->taken(kF7));
  EXPECT_FALSE(keys_->holding(kF7));
  EXPECT_FALSE(keys_->register_key(0, 33008, 0, 0x76).ok) << "the same key twice";

  holder.reset();  // lets F7 go
  press("F7");     // still nobody's key but the focused window's
  ASSERT_TRUE(wait_window_keys(*game_, 1));
  EXPECT_TRUE(fired_.empty());
  activate(window_of(*other_));
  activate(window_of(*game_));
  EXPECT_TRUE(keys_->holding(kF7));
  EXPECT_FALSE(keys_->taken(kF7));
  EXPECT_EQ(taken_changes_, 1);
  press("F7");
  ASSERT_TRUE(wait_fired(1));
  EXPECT_EQ(fired_, std::vector<std::int32_t>{kF7});
  EXPECT_EQ(keys_of(*game_), std::vector<std::uint32_t>{XK_F7});
}

// A window that names no process is placed by the process that holds its
// connection: another local program's window gets the keys, the game's
// window keeps them with the trainer.
TEST_P(GivenBackHotKeys, AWindowThatNamesNoProcessIsPlacedByItsConnection) {
  for (game::StandInGame* program : {game_.get(), other_.get()}) program->command("window pid off");
  activate(window_of(*other_));
  EXPECT_FALSE(keys_->holding(kF2));
  press("d q");
  ASSERT_TRUE(wait_window_keys(*other_, 2));
  EXPECT_EQ(keys_of(*other_), (std::vector<std::uint32_t>{XK_d, XK_q}));
  activate(window_of(*game_));
  EXPECT_TRUE(keys_->holding(kF2));
  press("d");
  ASSERT_TRUE(wait_fired(1));
  EXPECT_EQ(fired_, std::vector<std::int32_t>{33003});
  EXPECT_TRUE(keys_of(*game_).empty());
}

// On a server that cannot say who holds a connection, a window that names no
// process cannot be placed and the keys stay; once it names its process
// while active, the keys follow what it named.
class UnplacedWindowHotKeys : public FocusedHotKeys {
 protected:
  std::vector<std::string> server_options() const override { return {"-extension", "X-Resource"}; }
};

TEST_P(UnplacedWindowHotKeys, AWindowNobodyCanPlaceKeepsTheKeysUntilItNamesItsProcess) {
  other_->command("window pid off");
  activate(window_of(*other_));
  EXPECT_TRUE(keys_->holding(kF2));
  press("d");
  ASSERT_TRUE(wait_fired(1));
  other_->command("window pid on");
  ASSERT_TRUE(testx::wait_until([&] { return !keys_->holding(kF2); }, [&] { step(); }))
      << "the keys stayed once the window named its process";
  press("d q");
  ASSERT_TRUE(wait_window_keys(*other_, 2));
  EXPECT_EQ(keys_of(*other_), (std::vector<std::uint32_t>{XK_d, XK_q}));
  EXPECT_EQ(fired_, std::vector<std::int32_t>{33003});
}

INSTANTIATE_TEST_SUITE_P(Desktop, FocusedHotKeys, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "WithOpenbox" : "WithoutWindowManager");
                         });
INSTANTIATE_TEST_SUITE_P(Desktop, GivenBackHotKeys, ::testing::Values(true),
                         [](const ::testing::TestParamInfo<bool>&) { return std::string("WithOpenbox"); });
INSTANTIATE_TEST_SUITE_P(Desktop, UnplacedWindowHotKeys, ::testing::Values(true),
                         [](const ::testing::TestParamInfo<bool>&) { return std::string("WithOpenbox"); });

}  // namespace
}  // namespace rt::hotkeys
