// SPDX-License-Identifier: GPL-3.0-or-later
// The list write both ways: in one system call, as this platform does it, and
// entry after entry through the table's WriteProcessMemory, as a system
// without such a call does it. Both must end alike: the same entries written,
// the same count, the same last error.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/external_functions.h"
#include "core/game/member_record.h"
#include "core/game/memory_list.h"
#include "game/client/stand_in_game.h"
#include "platform/win_types.h"
#include "runtime/external/external.h"
#include "tests/support/program_table.h"

namespace {

namespace error = platform::win::error;
using platform::MemoryWrite;
using Word = rt::Word;

struct Outcome {
  std::size_t written;
  std::uint32_t error;
};

enum class Way { single_call, entry_by_entry };

Outcome write_list(Way way, Word process, const std::vector<MemoryWrite>& writes) {
  platform::set_last_error(0);
  const std::size_t written = way == Way::single_call ? trainer::write_memory_list(process, writes)
                                                      : trainer::write_memory_entries(process, writes);
  return {written, rt::external::last_error()};
}

template <typename T>
Word word(T* pointer) {
  return reinterpret_cast<Word>(pointer);
}

class ListWrite : public ::testing::TestWithParam<Way> {
 protected:
  void SetUp() override { test_support::bind_program_table(); }
};

// In order, stopping at the first entry that cannot be written whole, with
// that entry's own error and the count of entries before it.
TEST_P(ListWrite, StopsAtTheFirstEntryThatFailsWithItsError) {
  auto* pages = static_cast<std::int32_t*>(mmap(nullptr, 8192, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(pages, MAP_FAILED);
  const Word self = trainer::call_external(trainer::ExternalFunction::GetCurrentProcess, {});
  const std::int32_t values[] = {11, 22, 33, 44};
  auto entry = [&](std::int32_t* at, int value, Word size = 4) { return MemoryWrite{word(at), &values[value], size}; };
  std::int32_t* second_page = pages + 1024;
  struct Case {
    const char* what;
    int protection;  // of the second page
    std::vector<MemoryWrite> writes;
    Outcome outcome;
    std::vector<std::int32_t> first_page;  // its first four numbers after the writes
    std::int32_t second_page_start;        // the second page's first number after the writes
    std::int16_t first_page_end;           // the first page's last two bytes after the writes
  };
  const Case cases[] = {
      {"all writable", PROT_READ | PROT_WRITE,
       {entry(pages, 0), entry(pages + 1, 1), entry(second_page, 2), entry(pages + 2, 3)}, {4, 0}, {11, 22, 44, 0},
       33, 0},
      {"third read-only", PROT_READ,
       {entry(pages, 0), entry(pages + 1, 1), entry(second_page, 2), entry(pages + 2, 3)},
       {2, error::kPartialCopy}, {11, 22, 0, 0}, 0, 0},
      {"first unwritable", PROT_NONE, {entry(second_page, 0), entry(pages, 1)}, {0, error::kPartialCopy},
       {0, 0, 0, 0}, 0, 0},
      // Its first two bytes go in before the write stops, either way.
      {"second across the end of writable memory", PROT_READ,
       {entry(pages, 0), {word(reinterpret_cast<char*>(second_page) - 2), &values[1], 4}, entry(pages + 1, 2)},
       {1, error::kPartialCopy}, {11, 0, 0, 0}, 0, 22},
      {"empty entries in between", PROT_READ, {entry(pages, 0), entry(second_page, 1, 0), entry(pages + 1, 2)},
       {3, 0}, {11, 33, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(mprotect(second_page, 4096, PROT_READ | PROT_WRITE), 0);
    std::memset(pages, 0, 8192);
    ASSERT_EQ(mprotect(second_page, 4096, c.protection), 0);
    const Outcome outcome = write_list(GetParam(), self, c.writes);
    EXPECT_EQ(outcome.written, c.outcome.written);
    EXPECT_EQ(outcome.error, c.outcome.error);
    EXPECT_EQ(std::vector<std::int32_t>(pages, pages + 4), c.first_page);
    ASSERT_EQ(mprotect(second_page, 4096, PROT_READ), 0);
    EXPECT_EQ(second_page[0], c.second_page_start);
    std::int16_t end = 0;
    std::memcpy(&end, reinterpret_cast<char*>(second_page) - 2, sizeof end);
    EXPECT_EQ(end, c.first_page_end);
  }
  munmap(pages, 8192);
}

TEST_P(ListWrite, ThroughAHandleThatNamesNoProcessNothingIsWritten) {
  std::int32_t value = 0;
  const std::int32_t one = 1;
  for (Word bad : {Word{0}, Word{4}, Word{0xABCDEF00}}) {
    const Outcome outcome = write_list(GetParam(), bad, {{word(&value), &one, 4}, {word(&value), &one, 4}});
    EXPECT_EQ(outcome.written, 0u) << bad;
    EXPECT_EQ(outcome.error, error::kInvalidHandle) << bad;
  }
  EXPECT_EQ(value, 0);
}

// Against the stand-in game: a member record that the game made read-only
// stops the list there, and an ended game takes nothing.
TEST_P(ListWrite, IntoTheGameEndsAlikeAtAProtectedRecordAndAfterTheGameEnded) {
  game::StandInGame game;
  const trainer::GameProcessId pid = game.pid();
  const Word process = trainer::call_external(trainer::ExternalFunction::OpenProcess,
                                              {platform::win::kProcessAllAccess, 0, pid});
  ASSERT_NE(process, 0u);
  const trainer::GameAddress first = *trainer::resolve_member_record(pid, 1).address;
  const trainer::GameAddress third = *trainer::resolve_member_record(pid, 3).address;
  const std::int32_t values[] = {41, 42, 43};
  const std::vector<MemoryWrite> writes = {
      {trainer::field_address(first, trainer::MemberField::level), &values[0], 4},
      {trainer::field_address(third, trainer::MemberField::level), &values[1], 4},
      {trainer::field_address(first, trainer::MemberField::speed), &values[2], 4},
  };
  std::map<std::string, std::string> expected = game.report();
  expected["s0.level"] = "41";
  game.command("protect member2 read");
  const Outcome stopped = write_list(GetParam(), process, writes);
  game.command("protect member2 write");
  EXPECT_EQ(stopped.written, 1u);
  EXPECT_EQ(stopped.error, error::kPartialCopy);
  EXPECT_EQ(game.report(), expected) << "a write after the failing one went in, or the one before it did not";

  game.kill();
  const Outcome ended = write_list(GetParam(), process, writes);
  EXPECT_EQ(ended.written, 0u);
  EXPECT_EQ(ended.error, error::kProcessAborted);
  trainer::call_external(trainer::ExternalFunction::CloseHandle, {process});
}

INSTANTIATE_TEST_SUITE_P(BothWays, ListWrite, ::testing::Values(Way::single_call, Way::entry_by_entry),
                         [](const ::testing::TestParamInfo<Way>& way) {
                           return way.param == Way::single_call ? "InOneCall" : "EntryByEntry";
                         });

}  // namespace
