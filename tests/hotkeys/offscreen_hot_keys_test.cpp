// SPDX-License-Identifier: GPL-3.0-or-later
// Without an X display (here Qt's offscreen platform) every hot key is refused
// with 0 and nothing else goes wrong.
#include <gtest/gtest.h>

#include "runtime/api.h"
#include "runtime/hotkeys/hot_keys.h"
#include "tests/hotkeys/labelled_window.h"

namespace hotkey_test {
namespace {

TEST(OffscreenHotKeys, EveryKeyIsRefusedButUsesUpItsIdentifier) {
  host_test::ensure_app();
  rt::hotkeys::reset();
  LabelledWindow window;
  window.load();
  const std::int32_t receiver = rt::get_window_handle(window.window());
  const std::int32_t label = rt::get_window_handle(window.label());
  for (std::int32_t vk : {0x70, 0x71, 0x44}) EXPECT_EQ(rt::register_hot_key(receiver, label, 0, vk), 0) << vk;
  EXPECT_EQ(rt::hotkeys::state().last_identifier(), 33003);
  EXPECT_EQ(rt::hotkeys::state().registration_count(), 3);
  EXPECT_EQ(rt::unregister_hot_key(receiver, 33001), 0);
  rt::Runtime::instance().reset();
}

}  // namespace
}  // namespace hotkey_test
