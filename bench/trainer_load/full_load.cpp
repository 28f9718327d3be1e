// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/trainer_load/full_load.h"

#include <time.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "tests/support/child_process.h"

namespace trainer_load {
namespace {

void pause_ms(int milliseconds) {
  const timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
  nanosleep(&pause, nullptr);
}

// Waits until `holds` is true, asking every 20 ms, at most `timeout_ms`.
bool wait_until(const std::function<bool()>& holds, int timeout_ms = 3000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < end) {
    if (holds()) return true;
    pause_ms(20);
  }
  return holds();
}

// Places in the main window (its client area starts at the window's corner:
// the window has no frame). The page selector lies at (15, 16) and the member
// selector at (11, 10) on it; the member tabs and the page selector's tabs are
// where the page control draws them (two rows of member tabs at the top, the
// page tabs at the bottom), measured on a screenshot.
struct Point {
  int x;
  int y;
};
constexpr std::array<Point, 10> kMemberTabs = {{{48, 35},
                                                {97, 35},
                                                {152, 35},
                                                {212, 35},
                                                {266, 35},
                                                {317, 35},
                                                {372, 35},
                                                {90, 56},
                                                {215, 56},
                                                {339, 56}}};
constexpr Point kMemberPage = {15 + 11, 16 + 10};
constexpr Point kLockBox = {kMemberPage.x + 145 + 8, kMemberPage.y + 181 + 8};      // the box part of "锁定"
constexpr Point kReadButton = {kMemberPage.x + 26 + 40, kMemberPage.y + 209 + 12};  // "读取数据"
constexpr Point kWriteButton = {kMemberPage.x + 148 + 40, kMemberPage.y + 209 + 12};
constexpr Point kExtrasPageTab = {218, 304};  // "修改特殊数据"
constexpr Point kWorldMapSwitch = {15 + 11 + 8 + 10, 16 + 79 + 16 + 16};

// The party slot each member page edits.
constexpr std::array<int, 10> kPageSlots = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10};

// Changes a guarded game value and waits for the trainer to put back `kept`.
bool guarded(game::StandInGame& game, const std::string& value, std::int32_t kept) {
  game.set(value, kept == 7 ? 8 : 7);
  return wait_until([&] { return game.get(value) == kept; });
}

std::string stamina_of(int slot) { return std::to_string(slot) + " stamina"; }

}  // namespace

WindowPlace open_trainer(const std::string& trainer_path, const std::string& sound_drivers, pid_t& trainer) {
  setenv("ALSOFT_DRIVERS", sound_drivers.c_str(), 1);
  trainer = test_support::start_or_throw({trainer_path}, {.quiet = true});
  const WindowPlace start = wait_for_window("Veldaran3", 637, 467, 30000);
  click(start, 443 + 60, 297 + 14);  // "进入修改"
  return wait_for_window("Veldaran3", 429, 404, 10000);
}

void reach_full_load(game::StandInGame& game, const WindowPlace& main_window) {
  pause_ms(1000);  // the game search and the status line tick every 100 ms
  for (std::size_t page = 0; page < kMemberTabs.size(); ++page) {
    const std::string stamina = stamina_of(kPageSlots[page]);
    const std::int32_t kept = game.get(stamina);
    click(main_window, kMemberTabs[page].x, kMemberTabs[page].y);
    pause_ms(300);  // the page must be shown before the clicks on its controls arrive
    click(main_window, kReadButton.x, kReadButton.y);
    pause_ms(150);
    click(main_window, kLockBox.x, kLockBox.y);
    pause_ms(150);
    click(main_window, kWriteButton.x, kWriteButton.y);
    if (!guarded(game, stamina, kept)) {
      throw std::runtime_error("member page " + std::to_string(page + 1) + " did not lock (slot " +
                               std::to_string(kPageSlots[page]) + ")");
    }
  }
  click(main_window, kExtrasPageTab.x, kExtrasPageTab.y);
  pause_ms(300);
  click(main_window, kWorldMapSwitch.x, kWorldMapSwitch.y);
  if (!guarded(game, "0 encounter", 0)) throw std::runtime_error("the world-map switch did not turn on");
  press_key("F1");
  if (!guarded(game, "battle", 1)) throw std::runtime_error("the maze switch (F1) did not turn on");
}

std::string check_full_load(game::StandInGame& game) {
  std::string missing;
  for (std::size_t page = 0; page < kPageSlots.size(); ++page) {
    const std::string stamina = stamina_of(kPageSlots[page]);
    if (!guarded(game, stamina, game.get(stamina))) missing += " page " + std::to_string(page + 1);
  }
  if (!guarded(game, "0 encounter", 0)) missing += " world-map switch";
  if (!guarded(game, "battle", 1)) missing += " maze switch";
  return missing;
}

}  // namespace trainer_load
