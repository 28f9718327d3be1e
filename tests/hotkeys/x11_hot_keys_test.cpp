// SPDX-License-Identifier: GPL-3.0-or-later
// System-wide keys on a real X server (Xvfb), pressed with xdotool while
// another client's window has the focus.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>

#include <X11/keysym.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "runtime/qt/x11_key_platform.h"
#include "tests/support/x_client.h"
#include "tests/support/x_session.h"

namespace rt::hotkeys {
namespace {

constexpr std::uint32_t kAlt = 1, kCtrl = 2, kShift = 4;

class X11HotKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool"}) {
      // tools/setup.sh installs every tool; a missing one fails the test.
      ASSERT_TRUE(testx::have_program(tool)) << tool << " is not installed (tools/setup.sh installs it)";
    }
    ASSERT_TRUE(server_.start()) << server_.error();
    setenv("DISPLAY", server_.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    static int argc = 1;
    static char name[] = "x11_hot_keys_test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QGuiApplication>(argc, argv);
    keys_ = std::make_unique<X11KeyPlatform>([this](std::int32_t id) { fired_.push_back(id); }, nullptr);
    keys_->start_listening(0);
    other_ = std::make_unique<testx::OtherClient>(server_.display());
    ASSERT_TRUE(other_->connected());
    other_->take_focus();
  }

  void TearDown() override {
    keys_.reset();
    other_.reset();
    app_.reset();
  }

  void press(const std::string& keys) {
    ASSERT_EQ(testx::run({"xdotool", "key", keys}, server_.display()), 0) << keys;
  }
  void step() {
    QCoreApplication::processEvents();
    other_->poll();
  }
  bool wait_fired(std::size_t count) {
    return testx::wait_until([&] { return fired_.size() >= count; }, [&] { step(); });
  }
  // The focused window gets `keysym`; X delivers in order, so whatever was
  // pressed before it has been delivered (or taken) by then.
  bool wait_other_got(std::uint32_t keysym) {
    return testx::wait_until([&] { return other_->pressed(keysym); }, [&] { step(); });
  }

  testx::Xvfb server_;
  std::unique_ptr<QGuiApplication> app_;
  std::unique_ptr<X11KeyPlatform> keys_;
  std::unique_ptr<testx::OtherClient> other_;
  std::vector<std::int32_t> fired_;
};

TEST_F(X11HotKeys, AKeyFiresAndIsTakenFromTheFocusedWindow) {
  ASSERT_TRUE(keys_->register_key(0, 33001, 0, 0x70).ok);
  ASSERT_TRUE(keys_->register_key(0, 33002, 0, 0x44).ok);
  press("F1");
  ASSERT_TRUE(wait_fired(1));
  press("d");
  ASSERT_TRUE(wait_fired(2));
  press("q");
  ASSERT_TRUE(wait_other_got(XK_q));
  EXPECT_EQ(fired_, (std::vector<std::int32_t>{33001, 33002}));
  EXPECT_FALSE(other_->pressed(XK_F1));
  EXPECT_FALSE(other_->pressed(XK_d));
}

TEST_F(X11HotKeys, KeysFireWithNumLockOrCapsLockOn) {
  ASSERT_TRUE(keys_->register_key(0, 33001, 0, 0x70).ok);
  const std::uint16_t num_lock = other_->num_lock_mask();
  ASSERT_NE(num_lock, 0) << "the test server has no NumLock modifier";
  struct Case {
    const char* lock;
    std::uint16_t mask;
  };
  const Case cases[] = {{"Num_Lock", num_lock}, {"Caps_Lock", XCB_MOD_MASK_LOCK}};
  std::size_t expected = 0;
  for (const Case& c : cases) {
    press(c.lock);  // on
    const std::size_t before = other_->presses().size();
    press("q");
    ASSERT_TRUE(testx::wait_until([&] { return other_->presses().size() > before; }, [&] { step(); }));
    ASSERT_EQ(other_->presses().back().keysym, std::uint32_t{XK_q});
    // The lock really is on: the focused window sees it in the key state.
    ASSERT_TRUE(other_->presses().back().state & c.mask) << c.lock;
    press("F1");
    ASSERT_TRUE(wait_fired(++expected)) << c.lock;
    press(c.lock);  // off again
  }
  // Both at once.
  press("Num_Lock");
  press("Caps_Lock");
  press("F1");
  ASSERT_TRUE(wait_fired(++expected));
  EXPECT_FALSE(other_->pressed(XK_F1));
}

TEST_F(X11HotKeys, ModifiersMustMatchExactly) {
  ASSERT_TRUE(keys_->register_key(0, 33001, kCtrl | kShift, 0x57).ok);
  ASSERT_TRUE(keys_->register_key(0, 33002, kAlt, 0x41).ok);
  press("w");
  press("ctrl+w");
  press("ctrl+shift+w");
  ASSERT_TRUE(wait_fired(1));
  press("a");
  press("alt+a");
  ASSERT_TRUE(wait_fired(2));
  press("q");
  ASSERT_TRUE(wait_other_got(XK_q));
  EXPECT_EQ(fired_, (std::vector<std::int32_t>{33001, 33002}));
  // The plain and partial chords went to the focused window.
  int w = 0, a = 0;
  for (const auto& key : other_->presses()) {
    w += key.keysym == XK_w;
    a += key.keysym == XK_a;
  }
  EXPECT_EQ(w, 2);
  EXPECT_EQ(a, 1);
}

TEST_F(X11HotKeys, KeysFireWhileAMouseButtonIsHeld) {
  // The pointer buttons are part of a key event's state; they must not hide
  // the key.
  ASSERT_TRUE(keys_->register_key(0, 33001, 0, 0x70).ok);
  ASSERT_EQ(testx::run({"xdotool", "mousedown", "1", "key", "F1", "mouseup", "1"}, server_.display()), 0);
  ASSERT_TRUE(wait_fired(1));
  EXPECT_EQ(fired_, std::vector<std::int32_t>{33001});
}

TEST_F(X11HotKeys, AKeyHeldByAnotherProgramIsTakenWithoutKeepingAnyPartOfIt) {
  // Another program holds F3 alone, or only F2 with NumLock: either way the
  // key is registered as taken, to be had later, and none of the combinations
  // grabbed before the refusal stays with us, so plain F2 still reaches the
  // focused window afterwards.
  testx::OtherClient holder(server_.display());
  ASSERT_TRUE(holder.connected());
  ASSERT_TRUE(holder.grab(XK_F3, 0));
  ASSERT_TRUE(holder.grab(XK_F2, holder.num_lock_mask()));
  for (const auto& [id, vk] : {std::pair{33001, 0x72u}, std::pair{33002, 0x71u}}) {
    EXPECT_TRUE(keys_->register_key(0, id, 0, vk).ok) << vk;
    EXPECT_TRUE(keys_->taken(id)) << vk;
    EXPECT_FALSE(keys_->holding(id)) << vk;
  }
  press("F2");
  ASSERT_TRUE(wait_other_got(XK_F2));
  EXPECT_TRUE(fired_.empty());
  // Registered, though not held: neither the identifier nor the key again.
  EXPECT_EQ(keys_->register_key(0, 33002, 0, 0x70).reason, "the identifier is already in use");
  EXPECT_EQ(keys_->register_key(0, 33003, 0, 0x71).reason, "this program already holds the key");
  EXPECT_TRUE(keys_->unregister_key(0, 33002));
  EXPECT_FALSE(keys_->taken(33002));
}

TEST_F(X11HotKeys, AReleasedKeyGoesBackToTheFocusedWindow) {
  ASSERT_TRUE(keys_->register_key(0, 33001, 0, 0x70).ok);
  EXPECT_FALSE(keys_->register_key(0, 33002, 0, 0x70).ok) << "the same key twice";
  EXPECT_TRUE(keys_->unregister_key(0, 33001));
  EXPECT_FALSE(keys_->unregister_key(0, 33001));
  press("F1");
  ASSERT_TRUE(wait_other_got(XK_F1));
  EXPECT_TRUE(fired_.empty());
}

TEST_F(X11HotKeys, KeysWithoutAnXKeyAreRefused) {
  EXPECT_EQ(keys_->register_key(0, 33001, 0, 0x15).reason, "the key has no equivalent on X");
}

}  // namespace
}  // namespace rt::hotkeys
