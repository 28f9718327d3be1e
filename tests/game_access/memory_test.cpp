// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing game values and walking pointer chains, checked from
// the stand-in game's side.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/game/game_data.h"
#include "core/game/game_memory.h"
#include "core/game/member_record.h"
#include "core/game/pointer_chain.h"
#include "game/client/stand_in_game.h"
#include "tests/support/program_table.h"

namespace {

using trainer::AccessProblem;
using trainer::GameAddress;
using trainer::MemberField;

class GameAccess : public ::testing::Test {
 protected:
  void SetUp() override { test_support::bind_program_table(); }

  trainer::GameProcessId pid() { return game_.pid(); }

  game::StandInGame game_;
};

TEST_F(GameAccess, ReadsAndWritesAreSeenByTheGame) {
  // Money is read through the pointer at 640D80 to the root object, then through the pointer at
  // +0x50 to the game's "second" object, ending 4 bytes into it.
  const trainer::ChainResult money = trainer::walk_pointer_chain(pid(), "640D80", {"50"}, "4");
  ASSERT_TRUE(money.address);
  EXPECT_EQ(*money.address, game_.address_of("second") + 0x4);
  EXPECT_EQ(trainer::read_game_value(pid(), *money.address).value, game_.get("money"));

  const trainer::WriteResult written = trainer::write_game_value(pid(), *money.address, 987654);
  EXPECT_TRUE(written.written);
  EXPECT_EQ(written.problem, AccessProblem::none);
  EXPECT_EQ(game_.get("money"), 987654);
}

// Page 4 is slot 3. A stored -1 must come back inside the optional with no problem, so a failed
// read can never be told apart by its value alone.
TEST_F(GameAccess, MinusOneInTheGameIsASuccessfulRead) {
  game_.set("3 stamina", -1);
  const trainer::ChainResult record = trainer::resolve_member_record(pid(), 4);
  ASSERT_TRUE(record.address);
  const trainer::ReadResult read = trainer::read_game_value(pid(), trainer::field_address(*record.address, MemberField::stamina));
  ASSERT_TRUE(read.value) << "a stored -1 is a value, not a failure";
  EXPECT_EQ(*read.value, -1);
  EXPECT_EQ(read.problem, AccessProblem::none);
}

TEST_F(GameAccess, EveryPageResolvesToItsPartySlotsRecord) {
  const int slots[trainer::kMemberPageCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10};
  for (int page = 1; page <= trainer::kMemberPageCount; ++page) {
    const trainer::ChainResult record = trainer::resolve_member_record(pid(), page);
    ASSERT_TRUE(record.address) << page;
    // Every member record starts 0x5B4 bytes into its member object.
    EXPECT_EQ(*record.address, game_.address_of("member" + std::to_string(slots[page - 1])) + 0x5B4) << page;
  }
  // Page 6: the member object is the entry at party table + 0x14.
  const trainer::ReadResult entry = trainer::read_game_value(pid(), game_.address_of("table") + 0x14);
  ASSERT_TRUE(entry.value);
  EXPECT_EQ(*trainer::resolve_member_record(pid(), 6).address, static_cast<GameAddress>(*entry.value) + 0x5B4);
}

TEST_F(GameAccess, TheFieldMapReachesEveryFieldOfTheRecordAndNothingElse) {
  std::map<std::string, std::string> before = game_.report();
  // Page 6 is slot 5, which is why the game names its fields "5 <name>" and reports them as
  // "s5.<name>".
  const trainer::ChainResult record = trainer::resolve_member_record(pid(), 6);
  ASSERT_TRUE(record.address);
  for (const trainer::MemberFieldInfo& field : trainer::kMemberFieldMap) {
    const GameAddress address = trainer::field_address(*record.address, field.field);
    EXPECT_EQ(trainer::read_game_value(pid(), address).value, game_.get("5 " + std::string(field.name))) << field.name;
  }
  std::int32_t value = 7001;
  // Each field gets a distinct value (7001, 7002, and so on), so two fields mapped to one address,
  // or a write outside the record, shows up as a wrong value in the full report.
  for (const trainer::MemberFieldInfo& field : trainer::kMemberFieldMap) {
    ASSERT_TRUE(trainer::write_game_value(pid(), trainer::field_address(*record.address, field.field), value).written);
    before["s5." + std::string(field.name)] = std::to_string(value++);
  }
  EXPECT_EQ(game_.report(), before) << "a write landed outside the thirteen fields of slot 5";
}

TEST_F(GameAccess, AReplacedMemberObjectIsFoundOnTheNextWalk) {
  const GameAddress old_record = *trainer::resolve_member_record(pid(), 3).address;
  // "move 2" moves slot 2's member object (page 3) and replies with the new address in hex.
  const std::uint32_t moved = static_cast<std::uint32_t>(std::stoul(game_.command("move 2"), nullptr, 16));
  ASSERT_NE(moved + 0x5B4, old_record);
  // The second resolve must read the table again; reusing the first walk's address would still
  // point at the old object.
  const trainer::ChainResult record = trainer::resolve_member_record(pid(), 3);
  ASSERT_TRUE(record.address);
  EXPECT_EQ(*record.address, moved + 0x5B4);
  ASSERT_TRUE(trainer::write_game_value(pid(), trainer::field_address(*record.address, MemberField::level), 77).written);
  EXPECT_EQ(game_.get("2 level"), 77);
}

TEST_F(GameAccess, AMemberObjectAbove2GBIsReachedThroughANegativePointer) {
  // Slot 4 (page 5) is moved to 0xC0000000, so its table entry read as int32 is negative.
  game_.command("move 4 0xC0000000");
  const trainer::ChainResult record = trainer::resolve_member_record(pid(), 5);
  ASSERT_TRUE(record.address);
  // The negative entry plus 0x5B4 must come out as the unsigned address 0xC00005B4, not as a
  // sign-extended or failed value.
  EXPECT_EQ(*record.address, 0xC00005B4u);
  ASSERT_TRUE(trainer::write_game_value(pid(), trainer::field_address(*record.address, MemberField::stamina_max), 4321).written);
  EXPECT_EQ(game_.get("4 stamina_max"), 4321);
}

TEST_F(GameAccess, TheOtherChainsOfTheGameResolve) {
  struct Case {
    const char* base;
    std::vector<std::string_view> links;
    const char* last;
    const char* value;
  };
  const Case cases[] = {
      {"640d80", {"50", "1b8c", "0"}, "ec", "0 encounter"},
      {"63f790", {}, "3300", "battle"},
      {"640d7c", {"32c"}, "4", "pos1_x"},
      {"640d7c", {"32c"}, "8", "pos1_y"},
      {"640d84", {}, "68", "pos2_x"},
      {"640d84", {}, "6c", "pos2_y"},
  };
  // Each chain writes its own marker (5001, 5002, and so on), so a chain that lands on another
  // chain's value fails the comparison.
  std::int32_t marker = 5000;
  for (const Case& c : cases) {
    const trainer::ChainResult chain = trainer::walk_pointer_chain(pid(), c.base, c.links, c.last);
    ASSERT_TRUE(chain.address) << c.value;
    ASSERT_TRUE(trainer::write_game_value(pid(), *chain.address, ++marker).written) << c.value;
    EXPECT_EQ(game_.get(c.value), marker) << c.value;
  }
}

// A broken chain reports that it could not be resolved; nothing is written.
TEST_F(GameAccess, ABrokenChainFailsAndNothingIsWritten) {
  struct Case {
    const char* breaking;
    const char* mending;
    AccessProblem problem;
    bool money_chain_broken;  // the money chain ends at second + 4 and reads neither that object nor the table
  };
  const Case cases[] = {
      {"root clear", "root restore", AccessProblem::missing_data, true},
      {"protect root none", "protect root write", AccessProblem::missing_data, true},
      {"protect root_object none", "protect root_object write", AccessProblem::missing_data, true},
      {"protect second none", "protect second write", AccessProblem::missing_data, false},
      {"protect table none", "protect table write", AccessProblem::missing_data, false},
  };
  // The report is taken once. Each case mends before the next one runs, so the game must end
  // exactly as it began.
  const std::map<std::string, std::string> before = game_.report();
  for (const Case& c : cases) {
    game_.command(c.breaking);
    // Breaking any of these objects fails all ten pages with the same problem, so every record
    // chain reads all of them.
    for (int page = 1; page <= trainer::kMemberPageCount; ++page) {
      const trainer::ChainResult record = trainer::resolve_member_record(pid(), page);
      EXPECT_FALSE(record.address) << c.breaking << ", page " << page;
      EXPECT_EQ(record.problem, c.problem) << c.breaking;
    }
    EXPECT_EQ(!trainer::walk_pointer_chain(pid(), "640D80", {"50"}, "4").address, c.money_chain_broken) << c.breaking;
    game_.command(c.mending);
  }
  EXPECT_EQ(game_.report(), before);
}

TEST_F(GameAccess, AnUnreadableOrReadOnlyMemberFailsItsTransfersOnly) {
  // Page 2 is slot 1, the game's member1.
  const GameAddress record = *trainer::resolve_member_record(pid(), 2).address;
  const GameAddress level = trainer::field_address(record, MemberField::level);
  // Read-only lets the read through but refuses the write. Removing all access then refuses the
  // read too, and both report missing_data.
  game_.command("protect member1 read");
  EXPECT_TRUE(trainer::read_game_value(pid(), level).value);
  const trainer::WriteResult refused = trainer::write_game_value(pid(), level, 1);
  EXPECT_FALSE(refused.written);
  EXPECT_EQ(refused.problem, AccessProblem::missing_data);
  game_.command("protect member1 none");
  const trainer::ReadResult unreadable = trainer::read_game_value(pid(), level);
  EXPECT_FALSE(unreadable.value);
  EXPECT_EQ(unreadable.problem, AccessProblem::missing_data);
  game_.command("protect member1 write");
  // After the refused write, the level still holds the value the game started with.
  EXPECT_EQ(game_.get("1 level"), 6 + 3 * 1);
}

// A list of writes goes in in order and stops at the first that fails: the
// fields before it hold their new values, that one and all after it keep the
// game's, and the result names how many went in and why the next did not.
TEST_F(GameAccess, AListOfWritesStopsAtTheFirstFieldThatFails) {
  // Pages 1 and 3 are slots 0 and 2, the game's member0 and member2.
  const GameAddress first = *trainer::resolve_member_record(pid(), 1).address;
  const GameAddress third = *trainer::resolve_member_record(pid(), 3).address;
  auto at = [](GameAddress record, MemberField field) { return trainer::field_address(record, field); };
  const std::vector<trainer::GameWrite> writes = {
      {at(first, MemberField::level), 41},   {at(first, MemberField::stamina), 42},
      {at(third, MemberField::level), 43},   {at(third, MemberField::stamina), 44},
      {at(first, MemberField::speed), 45},
  };
  struct Case {
    const char* breaking;
    const char* mending;
    std::size_t written;
  };
  // Locking member2 stops the list at its third write, after two writes to slot 0. Locking member0
  // stops it at the first. In both cases the fifth write, to slot 0's speed, must not go in.
  const Case cases[] = {
      {"protect member2 read", "protect member2 write", 2},
      {"protect member2 none", "protect member2 write", 2},
      {"protect member0 read", "protect member0 write", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.breaking);
    // Taken per case, because the writes an earlier case let through changed the game's values.
    const std::map<std::string, std::string> before = game_.report();
    game_.command(c.breaking);
    const trainer::WritesResult result = trainer::write_game_values(pid(), writes);
    game_.command(c.mending);
    EXPECT_EQ(result.written, c.written);
    EXPECT_EQ(result.problem, AccessProblem::missing_data);
    std::map<std::string, std::string> expected = before;
    const char* names[] = {"s0.level", "s0.stamina", "s2.level", "s2.stamina", "s0.speed"};
    // Only the first c.written entries of the list carry new values; the rest keep the game's.
    for (std::size_t i = 0; i < c.written; ++i) expected[names[i]] = std::to_string(writes[i].value);
    EXPECT_EQ(game_.report(), expected) << "a write after the failing one went in, or one before it did not";
  }
  // Mended, the whole list goes in; the last write to a field is the one kept.
  std::vector<trainer::GameWrite> twice = writes;
  // A second level write for slot 0 is appended, so 46 must overwrite the 41 written earlier in
  // the same list.
  twice.push_back({at(first, MemberField::level), 46});
  const trainer::WritesResult all = trainer::write_game_values(pid(), twice);
  EXPECT_EQ(all.written, twice.size());
  EXPECT_EQ(all.problem, AccessProblem::none);
  EXPECT_EQ(game_.get("0 level"), 46);
  EXPECT_EQ(game_.get("0 stamina"), 42);
  EXPECT_EQ(game_.get("2 level"), 43);
  EXPECT_EQ(game_.get("2 stamina"), 44);
  EXPECT_EQ(game_.get("0 speed"), 45);
  // An empty list writes nothing and succeeds, game or not.
  EXPECT_EQ(trainer::write_game_values(0, {}).written, 0u);
  // Even with process id 0, an empty list reports no problem.
  EXPECT_EQ(trainer::write_game_values(0, {}).problem, AccessProblem::none);
}

TEST_F(GameAccess, WithoutAGameEveryTransferFailsAsGameNotFound) {
  // The address is taken while the game still runs; after quit() both id 0 and the ended game's id
  // must fail every kind of transfer.
  const GameAddress money = game_.address_of("second") + 0x4;
  const trainer::GameProcessId ended = pid();
  game_.quit();
  for (trainer::GameProcessId id : {trainer::GameProcessId{0}, ended}) {
    const trainer::ReadResult read = trainer::read_game_value(id, money);
    EXPECT_FALSE(read.value);
    EXPECT_EQ(read.problem, AccessProblem::game_not_found);
    const trainer::WriteResult write = trainer::write_game_value(id, money, 1);
    EXPECT_FALSE(write.written);
    EXPECT_EQ(write.problem, AccessProblem::game_not_found);
    const trainer::GameWrite writes[] = {{money, 1}, {money + 4, 2}};
    const trainer::WritesResult list = trainer::write_game_values(id, writes);
    EXPECT_EQ(list.written, 0u);
    EXPECT_EQ(list.problem, AccessProblem::game_not_found);
    EXPECT_EQ(trainer::resolve_member_record(id, 1).problem, AccessProblem::game_not_found);
  }
}

TEST_F(GameAccess, ARefusedAccessIsReportedAsSuch) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  const GameAddress money = game_.address_of("second") + 0x4;
  // The child drops to another user and reports its checks through its exit code, which the parent
  // then reads.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group must be changed first, because once the user id is no longer root the process may
    // not change its group.
    if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(10);
    const trainer::ReadResult read = trainer::read_game_value(pid(), money);
    if (read.value) _exit(11);
    const trainer::ChainResult chain = trainer::resolve_member_record(pid(), 1);
    const trainer::GameWrite writes[] = {{money, 1}, {money + 4, 2}};
    const trainer::WritesResult list = trainer::write_game_values(pid(), writes);
    if (list.written != 0 || list.problem != AccessProblem::access_refused) _exit(13);
    // The read's problem is checked only here, so that a read that succeeded keeps its own exit
    // code, 11.
    _exit(read.problem == AccessProblem::access_refused && chain.problem == AccessProblem::access_refused ? 0 : 12);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "10: could not drop root, 11: read anyway, 12: another problem, 13: a list of writes not refused";
}

// The game's data is there only while the root pointer leads to a second
// pointer that is not 0; each way of missing it says why.
TEST_F(GameAccess, TheGamesDataIsThereOnlyBehindANonEmptySecondPointer) {
  // The pointer at root_object + 0x50 leads to the second object. Its value is saved so the
  // "second pointer 0" case can put it back.
  const GameAddress second_link = game_.address_of("root_object") + 0x50;
  const std::int32_t second = *trainer::read_game_value(pid(), second_link).value;
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<void()> undo;
    bool present;
    AccessProblem problem;
  };
  const Case cases[] = {
      {"as laid out", [] {}, [] {}, true, AccessProblem::none},
      {"second pointer 0", [&] { trainer::write_game_value(pid(), second_link, 0); },
       [&] { trainer::write_game_value(pid(), second_link, second); }, false, AccessProblem::missing_data},
      {"root pointer 0", [&] { game_.command("root clear"); }, [&] { game_.command("root restore"); }, false,
       AccessProblem::missing_data},
      {"root object unreadable", [&] { game_.command("protect root_object none"); },
       [&] { game_.command("protect root_object write"); }, false, AccessProblem::missing_data},
  };
  // Each case's undo runs before the next case, so every case starts from the game's own layout.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    const trainer::GameDataCheck check = trainer::check_game_data(pid());
    EXPECT_EQ(check.present, c.present);
    EXPECT_EQ(check.problem, c.problem);
    c.undo();
  }
  // The last check confirms that every undo brought the game's data back.
  EXPECT_EQ(trainer::check_game_data(0).problem, AccessProblem::game_not_found);
  EXPECT_TRUE(trainer::check_game_data(pid()).present);
}

TEST(OwnMemory, ProcessIdMinusOneNamesTheTrainerItself) {
  test_support::bind_program_table();
  // A page below 4 GB, where a game address reaches.
  void* page = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
  ASSERT_NE(page, MAP_FAILED);
  const auto address = static_cast<GameAddress>(reinterpret_cast<std::uintptr_t>(page));
  // Process id 0xFFFFFFFF is -1 as int32. Offsets 8, 12 and 16 are int32 slots 2, 3 and 4 of the
  // page, checked right after through the page pointer.
  ASSERT_TRUE(trainer::write_game_value(0xFFFFFFFF, address + 8, 0x5EED).written);
  EXPECT_EQ(static_cast<std::int32_t*>(page)[2], 0x5EED);
  EXPECT_EQ(trainer::read_game_value(0xFFFFFFFF, address + 8).value, 0x5EED);
  const trainer::GameWrite writes[] = {{address + 12, 1}, {address + 16, 2}};
  EXPECT_EQ(trainer::write_game_values(0xFFFFFFFF, writes).written, 2u);
  EXPECT_EQ(static_cast<std::int32_t*>(page)[3], 1);
  EXPECT_EQ(static_cast<std::int32_t*>(page)[4], 2);
  munmap(page, 4096);
}

}  // namespace
