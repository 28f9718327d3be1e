// SPDX-License-Identifier: GPL-3.0-or-later
// A program that is not the game but runs under the game's name, with
// readable pointers at the addresses the battle flag and the positions hang
// on and nothing where the game keeps the root of its data. The status line
// takes it for a game whose data is not there yet, and nothing of the trainer writes into
// it: not the locks and switches left on from a game before it, not the hot
// keys, not the write buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game/process_search.h"
#include "tests/game_faults/faulty_game_fixture.h"

namespace trainer_test {
namespace {

class Namesake : public FaultyGame {
 protected:
  void TearDown() override {
    namesake_.reset();
    FaultyGame::TearDown();
  }

  // Quits the stand-in game (its locks and switches stay on) and starts the
  // namesake in its place.
  void replace_game_by_namesake() {
    ASSERT_NO_FATAL_FAILURE(quit_game());
    game::StartOptions options;
    options.program = TRAINER_NAMESAKE_PROGRAM_PATH;
    namesake_ = std::make_unique<game::StandInGame>(options);
    ASSERT_TRUE(wait_for([this] { return trainer::game_process_id() == namesake_->pid(); }))
        << "the trainer did not find the namesake";
    ASSERT_TRUE(status_becomes(kNoSaveLoaded));
  }

  std::string namesake_bytes() { return namesake_->command("check"); }

  std::unique_ptr<game::StandInGame> namesake_;
};

TEST_F(Namesake, NothingIsWrittenIntoIt) {
  ASSERT_NO_FATAL_FAILURE(replace_game_by_namesake());
  ASSERT_EQ(namesake_bytes(), "clean");

  // The locks of pages 1 and 2 and both encounter switches are on.
  let_timers_run(5);
  EXPECT_EQ(namesake_bytes(), "clean") << "written by the locks or switches";

  press_writing_keys();
  press(trainer::HotKey::move_right);  // one step each way could cancel out: one more
  press(trainer::HotKey::move_down);
  EXPECT_EQ(namesake_bytes(), "clean") << "written by the hot keys";

  // The maze switch turned off and on again by its key.
  press(trainer::HotKey::maze_switch);
  press(trainer::HotKey::maze_switch);
  let_timers_run(3);
  EXPECT_EQ(namesake_bytes(), "clean") << "written by the maze switch";

  // Values the player typed, and the buttons that write them.
  const ui::ids::MemberPageIds ids = ui::ids::member_page(3);
  type_into(ids.edit_boxes[0], "1234");
  type_into(ids.edit_boxes[11], "5678");
  EXPECT_EQ(write_third_page(), kWriteFailed);
  click(ids.experience_button);
  EXPECT_EQ(text(ids.status_label), "提示：经验值写入失败。");
  show_extras_page();
  type_into(ui::ids::kMoneyEditBox, "99");
  click(ui::ids::kWriteMoneyButton);
  EXPECT_EQ(text(ui::ids::kMoneyStatusLabel), "提示：金钱写入失败。");
  let_timers_run(2);
  EXPECT_EQ(namesake_bytes(), "clean") << "written by the write buttons";
  EXPECT_TRUE(status_becomes(kNoSaveLoaded));
}

}  // namespace
}  // namespace trainer_test
