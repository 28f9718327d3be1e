// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in game's guard against stray writes: a byte written from outside
// next to any field the trainer may write is reported, writes into those
// fields are not, and neither are the game's own changes.
#include <gtest/gtest.h>
#include <sys/uio.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/client/stand_in_game.h"

namespace {

// Writes bytes into the game from this process, as the trainer does.
void write_into(game::StandInGame& game, std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> data = bytes;
  iovec local{data.data(), data.size()};
  iovec remote{reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), data.size()};
  ASSERT_EQ(process_vm_writev(static_cast<pid_t>(game.pid()), &local, 1, &remote, 1, 0),
            static_cast<ssize_t>(data.size()))
      << "cannot write into the game at 0x" << std::hex << address;
}

std::string hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

// A run of neighbouring fields the trainer may write.
struct Fields {
  const char* link;     // the object holding them
  std::uint32_t begin;  // the first field's place in it
  std::uint32_t end;    // just after the last field
};

// Every run of fields the trainer may write: the member statistics (in five
// runs), the encounter field, money, the battle flag and both positions.
const Fields kFields[] = {
    {"member0", 0x514, 0x51C},         {"member0", 0x520, 0x534},  {"member10", 0x538, 0x544},
    {"member3", 0x5B4, 0x5BC},         {"member7", 0x5DC, 0x5E0},  {"member5", 0xEC, 0xF0},
    {"second", 0x4, 0x8},              {"battle", 0x3300, 0x3304}, {"position1_target", 0x4, 0xC},
    {"position2", 0x68, 0x70},
};

class Guard : public ::testing::Test {
 protected:
  game::StandInGame game_;
};

TEST_F(Guard, AFreshGameIsClean) { EXPECT_EQ(game_.stray_writes(), std::vector<std::string>{}); }

TEST_F(Guard, WritesIntoTheOwnedFieldsAreNotStray) {
  for (const Fields& fields : kFields) {
    const std::vector<std::uint8_t> bytes(fields.end - fields.begin, 0x5C);
    ASSERT_NO_FATAL_FAILURE(write_into(game_, game_.address_of(fields.link) + fields.begin, bytes));
  }
  for (int slot = 0; slot < 11; ++slot) {
    for (std::uint32_t offset : {0x514u, 0x518u, 0x520u, 0x524u, 0x528u, 0x52Cu, 0x530u, 0x538u, 0x53Cu, 0x540u,
                                 0x5B4u, 0x5B8u, 0x5DCu, 0xECu}) {
      ASSERT_NO_FATAL_FAILURE(
          write_into(game_, game_.address_of("member" + std::to_string(slot)) + offset, {0x7F, 0, 0, 0}));
    }
  }
  ASSERT_NO_FATAL_FAILURE(write_into(game_, game_.address_of("member3") + 0x5B4, {0x11, 0x22, 0x33, 0x44}));
  EXPECT_EQ(game_.stray_writes(), std::vector<std::string>{});
  EXPECT_EQ(game_.get("3 stamina"), 0x44332211) << "the writes went through";
}

TEST_F(Guard, AByteJustBeforeOrAfterAFieldIsReported) {
  for (const Fields& fields : kFields) {
    const std::uint32_t object = game_.address_of(fields.link);
    for (const std::uint32_t stray : {object + fields.begin - 1, object + fields.end}) {
      SCOPED_TRACE(std::string(fields.link) + " +" + hex(fields.begin) + ", byte " + hex(stray));
      // The bytes around the fields are all zero, so 0xA5 is a change.
      game_.reset_guard();
      ASSERT_NO_FATAL_FAILURE(write_into(game_, stray, {0xA5}));
      const std::vector<std::string> strays = game_.stray_writes();
      ASSERT_EQ(strays.size(), 1u);
      EXPECT_TRUE(strays[0].starts_with(hex(stray) + " ")) << strays[0];
      EXPECT_TRUE(strays[0].ends_with("-> 0xA5")) << strays[0];
    }
  }
}

// The pointers on the way to the fields are the game's, never the trainer's.
TEST_F(Guard, APointerChangedFromOutsideIsReported) {
  const std::uint32_t entry = game_.address_of("table") + 4 * 2;
  // Objects are page aligned: the low byte of a pointer is 0, the low half of the next is.
  ASSERT_NO_FATAL_FAILURE(write_into(game_, entry + 1, {0x0F}));
  ASSERT_NO_FATAL_FAILURE(write_into(game_, 0x640D80, {0x08}));  // the root pointer
  const std::vector<std::string> strays = game_.stray_writes();
  EXPECT_EQ(strays.size(), 2u) << ::testing::PrintToString(strays);
  game_.reset_guard();
  EXPECT_EQ(game_.stray_writes(), std::vector<std::string>{});
}

TEST_F(Guard, TheGamesOwnChangesAreNotStray) {
  game_.set("money", 99);
  game_.set("4 level", 7);
  game_.command("move 4");
  game_.command("move 4");
  game_.command("root clear");
  game_.command("root restore");
  game_.command("protect member2 none");
  game_.command("protect member2 write");
  game_.command("drift on 1");
  // Drift runs between commands; a few answers later it has run.
  const std::int32_t encounter = game_.get("0 encounter");
  for (int answers = 0; answers < 100000 && game_.get("0 encounter") < encounter + 3; ++answers) {
  }
  game_.command("drift off");
  EXPECT_GE(game_.get("0 encounter"), encounter + 3) << "the game did not drift";
  EXPECT_EQ(game_.stray_writes(), std::vector<std::string>{});
}

// A stray byte in a member object moves with it, so a move never hides one.
TEST_F(Guard, AStrayByteIsStillReportedAfterItsObjectMoved) {
  const std::uint32_t member = game_.address_of("member6");
  ASSERT_NO_FATAL_FAILURE(write_into(game_, member + 0x600, {0x5A}));
  const auto moved = static_cast<std::uint32_t>(std::stoul(game_.command("move 6"), nullptr, 16));
  ASSERT_NE(moved, member);
  const std::vector<std::string> strays = game_.stray_writes();
  ASSERT_EQ(strays.size(), 1u);
  EXPECT_EQ(strays[0], hex(moved + 0x600) + " 0x0 -> 0x5A");
}

// Bytes in pages the game made unreadable are not compared (nor can they be
// written); they are again once the page is readable.
TEST_F(Guard, UnreadablePagesAreLeftOutUntilReadableAgain) {
  const std::uint32_t member = game_.address_of("member1");
  ASSERT_NO_FATAL_FAILURE(write_into(game_, member + 0x10, {0x42}));
  game_.command("protect member1 none");
  EXPECT_EQ(game_.stray_writes(), std::vector<std::string>{});
  game_.command("protect member1 write");
  EXPECT_EQ(game_.stray_writes().size(), 1u);
}

}  // namespace
