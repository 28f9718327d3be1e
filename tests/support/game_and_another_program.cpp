// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/game_and_another_program.h"

#include "tests/support/child_process.h"

namespace test_support {

GameAndAnotherProgram start_game_and_another_program() {
  wait_until([] { return game::running_games().empty(); }, {}, std::chrono::minutes(3),
             std::chrono::milliseconds(100));
  GameAndAnotherProgram started;
  started.game = std::make_unique<game::StandInGame>(game::StartOptions{.arguments = {"--window"}});
  started.other = std::make_unique<game::StandInGame>(
      game::StartOptions{.file_name = "notes", .arguments = {"--window"}, .require_only_game = false});
  return started;
}

}  // namespace test_support
