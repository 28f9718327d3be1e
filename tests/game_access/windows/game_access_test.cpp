// SPDX-License-Identifier: GPL-3.0-or-later
// The game access through the system's own libraries on Windows, against a
// small program of the test's own (small_game.cpp), checked from its side.
// Only what Windows and Wine both do is asserted: Wine reads memory that
// Windows refuses, gives zeros for addresses that hold nothing, and says
// "access denied" where Windows says "partial copy".
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "core/external_functions.h"
#include "core/game/game_data.h"
#include "core/game/game_memory.h"
#include "core/game/member_record.h"
#include "core/game/pointer_chain.h"
#include "core/game/process_search.h"
#include "platform/win_types.h"
#include "runtime/external/external.h"
#include "tests/game_access/windows/child_game.h"
#include "tests/support/program_table.h"

namespace {

using game_test::ChildGame;
using trainer::AccessProblem;
using trainer::GameAddress;
using trainer::MemberField;

class WindowsGameAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::bind_program_table();
    ASSERT_EQ(trainer::find_process_by_name("Kov3.exe"), 0u) << "another Kov3.exe runs in this Wine prefix";
  }
};

TEST_F(WindowsGameAccess, TheNameMatchesInAnyLetterCaseAndNothingElse) {
  struct Case {
    const wchar_t* file_name;
    bool found;
  };
  const Case cases[] = {
      {L"Kov3.exe", true},  {L"kov3.exe", true},  {L"KOV3.EXE", true},  {L"kOv3.ExE", true},
      {L"Kov3.ex", false},  {L"xKov3.exe", false}, {L"Kov33.exe", false}, {L"Kov4.exe", false},
  };
  for (const Case& c : cases) {
    const ChildGame started(c.file_name);
    trainer::find_game_tick();
    EXPECT_EQ(trainer::game_process_id(), c.found ? started.pid() : 0u) << std::string(c.file_name, c.file_name + wcslen(c.file_name));
  }
}

// The table's record is the 32-bit one (296 bytes) whatever the build: every
// field the system gives lands in its place, and a record of any other size,
// the 64-bit system's own among them, is refused.
TEST_F(WindowsGameAccess, TheProcessListFillsTheTablesOwnRecord) {
  const ChildGame child;
  const rt::Word snapshot = trainer::call_external(trainer::ExternalFunction::CreateToolhelp32Snapshot,
                                                   {platform::win::kSnapProcess, 0});
  ASSERT_NE(snapshot, platform::win::kInvalidHandleValue);
  platform::win::ProcessEntry32 entry{};
  const auto entry_address = reinterpret_cast<rt::Word>(&entry);
  for (const platform::win::DWORD size : {0u, 304u, 295u, 297u}) {
    entry.size = size;
    EXPECT_EQ(trainer::call_external(trainer::ExternalFunction::Process32First, {snapshot, entry_address}), 0u) << size;
    EXPECT_EQ(rt::external::last_error(), platform::win::error::kBadLength) << size;
  }
  entry.size = sizeof entry;
  std::optional<platform::win::ProcessEntry32> found;
  int listed = 0;
  for (rt::Word more = trainer::call_external(trainer::ExternalFunction::Process32First, {snapshot, entry_address});
       more != 0; more = trainer::call_external(trainer::ExternalFunction::Process32Next, {snapshot, entry_address})) {
    ++listed;
    EXPECT_EQ(entry.size, sizeof entry) << "the record's size is the table's";
    if (entry.process_id == child.pid()) found = entry;
  }
  EXPECT_EQ(rt::external::last_error(), platform::win::error::kNoMoreFiles);
  EXPECT_EQ(trainer::call_external(trainer::ExternalFunction::CloseHandle, {snapshot}), 1u);
  ASSERT_TRUE(found) << "the child is not among the " << listed << " processes listed";
  EXPECT_STREQ(found->exe_file, "Kov3.exe");
  EXPECT_EQ(found->parent_process_id, GetCurrentProcessId());
  EXPECT_GE(found->thread_count, 1u);
}

TEST_F(WindowsGameAccess, ReadsAndWritesAreSeenByTheGame) {
  ChildGame game;
  const trainer::GameProcessId pid = game.pid();
  EXPECT_TRUE(trainer::check_game_data(pid).present);
  const trainer::ChainResult money = trainer::walk_pointer_chain(pid, "640D80", {"50"}, "4");
  ASSERT_TRUE(money.address);
  EXPECT_EQ(*money.address, game.second + 0x4);
  EXPECT_EQ(trainer::read_game_value(pid, *money.address).value, 12345);
  const trainer::WriteResult written = trainer::write_game_value(pid, *money.address, -987654);
  EXPECT_TRUE(written.written);
  EXPECT_EQ(written.problem, AccessProblem::none);
  EXPECT_EQ(game.get(game.second + 0x4), -987654);

  const trainer::ChainResult record = trainer::resolve_member_record(pid, 1);
  ASSERT_TRUE(record.address);
  EXPECT_EQ(*record.address, game.member + 0x5B4);
  std::int32_t value = 7001;
  for (const trainer::MemberFieldInfo& field : trainer::kMemberFieldMap) {
    const GameAddress address = trainer::field_address(*record.address, field.field);
    EXPECT_EQ(trainer::read_game_value(pid, address).value, game.get(address)) << field.name;
    ASSERT_TRUE(trainer::write_game_value(pid, address, value).written) << field.name;
    EXPECT_EQ(game.get(address), value++) << field.name;
  }
}

TEST_F(WindowsGameAccess, WithoutTheSecondPointerTheGamesDataIsMissing) {
  ChildGame game;
  struct Case {
    const char* what;
    std::uint32_t address;
    std::uint32_t restore;
  };
  const Case cases[] = {
      {"second pointer 0", game.root_object + 0x50, game.second},
      {"root pointer 0", 0x640D80, game.root_object},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.set(c.address, 0);
    const trainer::GameDataCheck check = trainer::check_game_data(game.pid());
    EXPECT_FALSE(check.present);
    EXPECT_EQ(check.problem, AccessProblem::missing_data);
    game.set(c.address, static_cast<std::int32_t>(c.restore));
    EXPECT_TRUE(trainer::check_game_data(game.pid()).present);
  }
}

// An ended game is noticed as such, while the system still keeps its process
// (a handle names it) and once it is gone.
TEST_F(WindowsGameAccess, AnEndedGameIsNotFound) {
  auto game = std::make_unique<ChildGame>();
  const trainer::GameProcessId ended = game->pid();
  const GameAddress money = game->second + 0x4;
  const auto expect_not_found = [&](const char* when) {
    SCOPED_TRACE(when);
    for (trainer::GameProcessId id : {trainer::GameProcessId{0}, ended}) {
      const trainer::ReadResult read = trainer::read_game_value(id, money);
      EXPECT_FALSE(read.value);
      EXPECT_EQ(read.problem, AccessProblem::game_not_found);
      const trainer::WriteResult write = trainer::write_game_value(id, money, 1);
      EXPECT_FALSE(write.written);
      EXPECT_EQ(write.problem, AccessProblem::game_not_found);
      EXPECT_EQ(trainer::resolve_member_record(id, 1).problem, AccessProblem::game_not_found);
    }
  };
  game->quit();
  expect_not_found("its process kept");
  game.reset();
  expect_not_found("its process gone");
  trainer::find_game_tick();
  EXPECT_EQ(trainer::game_process_id(), 0u);
}

// A game that refuses to be opened (run as administrator, or by another
// user) is found and reported as refusing, not as missing: the status line
// then says why it cannot be edited.
TEST_F(WindowsGameAccess, ARefusedAccessIsReportedAsSuch) {
  ChildGame game(L"Kov3.exe", L"--refuse-access");
  const GameAddress money = game.second + 0x4;
  const trainer::ReadResult read = trainer::read_game_value(game.pid(), money);
  EXPECT_FALSE(read.value);
  EXPECT_EQ(read.problem, AccessProblem::access_refused);
  const trainer::WriteResult write = trainer::write_game_value(game.pid(), money, 1);
  EXPECT_FALSE(write.written);
  EXPECT_EQ(write.problem, AccessProblem::access_refused);
  EXPECT_EQ(trainer::check_game_data(game.pid()).problem, AccessProblem::access_refused);
  EXPECT_EQ(game.get(money), 12345);
  trainer::find_game_tick();
  EXPECT_EQ(trainer::game_process_id(), game.pid()) << "the only Kov3.exe is attached for the status line";
}

TEST(WindowsOwnMemory, ProcessIdMinusOneNamesTheTrainerItself) {
  test_support::bind_program_table();
  // A page below 4 GB, where a game address reaches.
  void* page = nullptr;
  for (std::uintptr_t at = 0x10000000; page == nullptr && at < 0x80000000; at += 0x1000000) {
    page = VirtualAlloc(reinterpret_cast<void*>(at), 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  }
  ASSERT_NE(page, nullptr) << "no free page below 2 GB";
  const auto address = static_cast<GameAddress>(reinterpret_cast<std::uintptr_t>(page));
  ASSERT_TRUE(trainer::write_game_value(0xFFFFFFFF, address + 8, 0x5EED).written);
  EXPECT_EQ(static_cast<std::int32_t*>(page)[2], 0x5EED);
  EXPECT_EQ(trainer::read_game_value(0xFFFFFFFF, address + 8).value, 0x5EED);
  VirtualFree(page, 0, MEM_RELEASE);
}

}  // namespace
