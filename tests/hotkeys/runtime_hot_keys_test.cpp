// SPDX-License-Identifier: GPL-3.0-or-later
// register_hot_key on the runtime's own windows: a key pressed anywhere on the
// X server raises the target Label's event 0 with (identifier, 0).
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <X11/keysym.h>

#include <cstdlib>

#include "runtime/api.h"
#include "runtime/hotkeys/hot_keys.h"
#include "tests/hotkeys/labelled_window.h"
#include "tests/support/x_client.h"
#include "tests/support/x_session.h"

namespace hotkey_test {
namespace {

bool logged(const std::string& entry) {
  for (const std::string& e : host_test::log()) {
    if (e == entry) return true;
  }
  return false;
}

testx::Xvfb& server() { return process_x_server(); }

class RuntimeHotKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool"}) {
      // tools/setup.sh installs every tool; a missing one fails the test.
      ASSERT_TRUE(testx::have_program(tool)) << tool << " is not installed (tools/setup.sh installs it)";
    }
    ASSERT_FALSE(server().display().empty()) << server().error();
    host_test::log().clear();
    rt::hotkeys::reset();
    window_.load();
  }
  void TearDown() override {
    rt::hotkeys::reset();
    rt::Runtime::instance().reset();
  }

  std::int32_t window_handle() { return rt::get_window_handle(window_.window()); }
  std::int32_t label_handle() { return rt::get_window_handle(window_.label()); }
  void press(const std::string& key) {
    ASSERT_EQ(testx::run({"xdotool", "key", key}, server().display()), 0);
  }
  bool wait_logged(const std::string& entry) {
    return testx::wait_until([&] { return logged(entry); }, [] { QCoreApplication::processEvents(); });
  }

  LabelledWindow window_;
};

TEST_F(RuntimeHotKeys, ThePressedKeyRaisesTheLabelsEventWithItsIdentifier) {
  // Key 0x15 has no X key: refused, yet its identifier is used up. F3 is
  // held by another program: it gets an identifier and is taken.
  testx::OtherClient holder(server().display());
  ASSERT_TRUE(holder.connected());
  ASSERT_TRUE(holder.grab(XK_F3, 0));
  EXPECT_EQ(rt::register_hot_key(window_handle(), label_handle(), 0, 0x70), 33001);
  EXPECT_EQ(rt::register_hot_key(window_handle(), label_handle(), 0, 0x15), 0);
  EXPECT_EQ(rt::register_hot_key(window_handle(), label_handle(), 0, 0x72), 33003);
  EXPECT_EQ(rt::register_hot_key(window_handle(), label_handle(), 0, 0x44), 33004);
  EXPECT_TRUE(rt::hot_key_taken(33003));
  EXPECT_FALSE(rt::hot_key_taken(33001));
  press("d");
  ASSERT_TRUE(wait_logged("label 33004 0"));
  press("F1");
  ASSERT_TRUE(wait_logged("label 33001 0"));
  EXPECT_EQ(host_test::joined_log(), "label 33004 0,label 33001 0");
}

TEST_F(RuntimeHotKeys, AKeyForAWindowThatDoesNotExistIsRefused) {
  EXPECT_EQ(rt::register_hot_key(0x7FFFFFF0, label_handle(), 0, 0x70), 0);
  // The key was not taken: registering it for a real window works.
  EXPECT_EQ(rt::register_hot_key(window_handle(), label_handle(), 0, 0x70), 33002);
}

TEST_F(RuntimeHotKeys, AReleasedKeyRaisesNothingWhileTheOthersGoOn) {
  const std::int32_t f1 = rt::register_hot_key(window_handle(), label_handle(), 0, 0x70);
  ASSERT_EQ(rt::register_hot_key(window_handle(), label_handle(), 0, 0x71), 33002);
  EXPECT_EQ(rt::unregister_hot_key(window_handle(), f1), 1);
  EXPECT_EQ(rt::hotkeys::state().registration_count(), 1);
  press("F1");
  press("F2");
  // Keys arrive in order: once F2 has been reported, F1 has come and gone.
  ASSERT_TRUE(wait_logged("label 33002 0"));
  EXPECT_EQ(host_test::joined_log(), "label 33002 0");
}

}  // namespace
}  // namespace hotkey_test
