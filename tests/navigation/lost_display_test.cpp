// SPDX-License-Identifier: GPL-3.0-or-later
// The X server going away under a trainer that is playing a clip (a session
// that ends, a display server that crashes): the toolkit ends the program
// with exit code 1, and the sound still playing must not turn that into an
// abort. Many times over, the server killed a little later each run, so that
// the end meets the clip's players at different points.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/desktop_e2e/trainer_on_desktop.h"

namespace desktop {
namespace {

TEST(LostDisplay, KillingTheXServerWhileAClipPlaysNeverAborts) {
  constexpr int kRuns = 50;
  int ended_cleanly = 0;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Desktop desktop;
    std::string error;
    ASSERT_TRUE(desktop.start(error, /*tray=*/false)) << error;
    ASSERT_TRUE(desktop.start_trainer());
    const auto start = desktop.wait_for(kStartWindow);
    ASSERT_TRUE(start) << desktop.trainer_output();
    // 进入修改 plays the window-opening clip as the main window opens.
    desktop.click(*start, place::kEnterTrainer.x, place::kEnterTrainer.y);
    ASSERT_TRUE(desktop.wait_for(kMainWindow)) << desktop.trainer_output();
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * run));
    desktop.kill_display();
    const std::optional<int> code = desktop.wait_for_trainer_exit();
    const std::string output = desktop.trainer_output();
    EXPECT_EQ(code, std::optional<int>(1)) << "ended by a signal or with another code; it wrote:\n" << output;
    // Under the sanitizers a fault found on the way out also ends with code 1:
    // only its report tells it apart.
    bool reported = false;
    for (const char* report : {"Assertion", "Sanitizer", "runtime error:"}) {
      EXPECT_EQ(output.find(report), std::string::npos) << output;
      reported = reported || output.find(report) != std::string::npos;
    }
    if (code == std::optional<int>(1) && !reported) ++ended_cleanly;
  }
  EXPECT_EQ(ended_cleanly, kRuns);
}

}  // namespace
}  // namespace desktop
