// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the control tests: the one offscreen QApplication, a shown
// top-level window to put controls in, and what the screen really shows.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QImage>
#include <QWidget>

namespace controls_test {

void ensure_app();

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Shows the window and waits until it is exposed and active.
  void show_window();
  // The window's pixels as the backing store holds them (what is on screen),
  // not a fresh rendering.
  QImage screen_pixels() const;

  std::unique_ptr<QWidget> window;
};

}  // namespace controls_test
