// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/game_and_another_program.h"

#include "tests/support/child_process.h"

namespace test_support {

std::string start_game_and_another_program(std::unique_ptr<game::StandInGame>& game,
                                           std::unique_ptr<game::StandInGame>& other) {
  // Polls every 100 ms for up to three minutes. The wait's own outcome is not checked; a game that
  // still runs shows up only if a start below then throws.
  wait_until([] { return game::running_games().empty(); }, {}, std::chrono::minutes(3),
             std::chrono::milliseconds(100));
  try {
    game = std::make_unique<game::StandInGame>(game::StartOptions{.arguments = {"--window"}});
    // The second game is started with require_only_game off, because the first one is already
    // running.
    other = std::make_unique<game::StandInGame>(
        game::StartOptions{.file_name = "notes", .arguments = {"--window"}, .require_only_game = false});
  } catch (const std::exception& e) {
    // If the second start throws, the first game stays in `game`.
    return e.what();
  }
  return {};
}

}  // namespace test_support
