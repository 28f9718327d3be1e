// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing another process's memory: exact 4-byte transfers at the
// game's own addresses, clean failures with a last error that tells why.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "game/client/stand_in_game.h"
#include "platform/memory_list.h"
#include "platform/win_types.h"
#include "tests/platform/routines.h"

namespace {

using test_support::kernel32;
using test_support::word;
namespace error = platform::win::error;
using platform::Word;

// The process id goes in the third word, after the access rights and a zero second argument; a
// result of 0 is failure, and any other value is a handle these tests close with CloseHandle.
Word open_process(std::uint32_t pid) {
  return kernel32("OpenProcess", {platform::win::kProcessAllAccess, 0, pid});
}

// The result of one transfer: whether the routine returned nonzero, the last error read right
// after it, and the byte count the routine stored.
struct Transfer {
  bool ok;
  std::uint32_t error;
  std::size_t moved;
};

Transfer read_memory(Word process, Word address, void* buffer, std::size_t size) {
  // The last error is cleared first, so that a code left by an earlier call cannot pass for this
  // one's.
  platform::set_last_error(0);
  // Starts at 12345 so that a routine that stores no count shows as 12345 rather than as a
  // plausible 0 or 4.
  std::size_t moved = 12345;
  const bool ok = kernel32("ReadProcessMemory", {process, address, word(buffer), size, word(&moved)}) != 0;
  return {ok, platform::last_error(), moved};
}

// Mirrors read_memory for WriteProcessMemory, with the same cleared last error and the same 12345
// start for the count.
Transfer write_memory(Word process, Word address, const void* buffer, std::size_t size) {
  platform::set_last_error(0);
  std::size_t moved = 12345;
  const bool ok =
      kernel32("WriteProcessMemory", {process, address, reinterpret_cast<Word>(buffer), size, word(&moved)}) != 0;
  return {ok, platform::last_error(), moved};
}

// ok is true only when every entry went in; written counts the entries taken before the stop.
struct ListWrite {
  bool ok;
  std::uint32_t error;
  std::size_t written;
};

// The list write in one system call, which this platform has.
ListWrite write_list(Word process, const std::vector<platform::MemoryWrite>& writes) {
  platform::set_last_error(0);
  // An empty optional means there is no single-call list write; these tests expect one, so that
  // case throws instead of passing quietly.
  const std::optional<std::size_t> written = platform::write_memory_list_in_one_call(process, writes);
  if (!written) throw std::logic_error("this platform has a single call for a list write");
  // Writing 2 entries of 4 gives ok false and written 2.
  return {*written == writes.size(), platform::last_error(), *written};
}

// Each test gets its own game::StandInGame, built before the test body and destroyed after it.
class GameMemory : public ::testing::Test {
 protected:
  game::StandInGame game_;
};

TEST_F(GameMemory, ReadsAndWritesMoveExactlyFourBytesAtTheGamesAddresses) {
  const Word process = open_process(game_.pid());
  ASSERT_NE(process, 0u);
  // The money is 4 bytes into the block named "second"; the 4 bytes after it are read back to
  // check that the write stayed within its 4 bytes.
  const std::uint32_t money = game_.address_of("second") + 0x4;
  const std::uint32_t neighbour = game_.address_of("second") + 0x8;
  game_.command("set money 0x11223344");
  unsigned char bytes[8];
  // All 8 bytes start as 0xAB, so any byte past the fourth that the read touched would show.
  std::memset(bytes, 0xAB, sizeof bytes);
  Transfer t = read_memory(process, money, bytes, 4);
  EXPECT_TRUE(t.ok);
  EXPECT_EQ(t.moved, 4u);
  const unsigned char expected[] = {0x44, 0x33, 0x22, 0x11, 0xAB, 0xAB, 0xAB, 0xAB};  // little-endian, nothing more
  EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0);

  const std::int32_t value = -123456;
  t = write_memory(process, money, &value, 4);
  EXPECT_TRUE(t.ok);
  EXPECT_EQ(t.moved, 4u);
  // The value is read back through the game's own command rather than through the handle, so a
  // write that only reported success is caught.
  EXPECT_EQ(game_.get("money"), -123456);
  std::int32_t after_money = 0;
  ASSERT_TRUE(read_memory(process, neighbour, &after_money, 4).ok);
  EXPECT_EQ(after_money, 0) << "the write spilled past its 4 bytes";
  EXPECT_EQ(kernel32("CloseHandle", {process}), 1u);
}

TEST_F(GameMemory, UnmappedAndProtectedAddressesFailWithPartialCopy) {
  const Word process = open_process(game_.pid());
  ASSERT_NE(process, 0u);
  std::int32_t value = 7;
  // Below every mapping, and in the hole right under the game's fixed pages.
  for (Word address : {Word{0}, Word{0x10}, Word{0x63E000}, Word{0xFFFFFFFC}}) {
    // A failed read must also store a count of 0, replacing the 12345 set by the helper.
    const Transfer r = read_memory(process, address, &value, 4);
    EXPECT_FALSE(r.ok) << std::hex << address;
    EXPECT_EQ(r.error, error::kPartialCopy) << std::hex << address;
    EXPECT_EQ(r.moved, 0u);
    EXPECT_EQ(write_memory(process, address, &value, 4).error, error::kPartialCopy) << std::hex << address;
  }
  // An unreadable link: neither read nor write gets through.
  const std::uint32_t table = game_.address_of("table");
  // With the table page unreadable, both directions fail with the same error as an unmapped
  // address.
  game_.command("protect table none");
  EXPECT_EQ(read_memory(process, table, &value, 4).error, error::kPartialCopy);
  EXPECT_EQ(write_memory(process, table, &value, 4).error, error::kPartialCopy);
  // A read-only link can be read but not written.
  game_.command("protect table read");
  // Offset 0x14 of the table holds the address of member5, which can still be read while the table
  // is read-only.
  const Transfer r = read_memory(process, table + 0x14, &value, 4);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(static_cast<std::uint32_t>(value), game_.address_of("member5"));
  const std::int32_t zero = 0;
  EXPECT_EQ(write_memory(process, table + 0x14, &zero, 4).error, error::kPartialCopy);
  // The protection is set back before the game reads member 5. A level of 6 + 3 * 5 = 21 shows
  // that the refused write of zero changed nothing.
  game_.command("protect table write");
  EXPECT_EQ(game_.get("5 level"), 6 + 3 * 5) << "the member behind the protected slot is unchanged";
  EXPECT_EQ(kernel32("CloseHandle", {process}), 1u);
}

TEST(SelfMemory, TransferAcrossTheEndOfReadableMemoryIsAFailure) {
  // Two pages, the second unreadable: 4 bytes from 2 before the end move only 2.
  auto* pages = static_cast<unsigned char*>(mmap(nullptr, 8192, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(pages, MAP_FAILED);
  ASSERT_EQ(mprotect(pages + 4096, 4096, PROT_NONE), 0);
  unsigned char buffer[4] = {};
  const Word self = kernel32("GetCurrentProcess", {});
  // The read starts 2 bytes before the unreadable page. Bytes 4094 and 4095 are copied and byte
  // 4096 faults, so the count is 2 but the call still fails.
  const Transfer r = read_memory(self, word(pages + 4094), buffer, 4);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, error::kPartialCopy);
  EXPECT_EQ(r.moved, 2u);
  // From offset 4092 the 4 bytes end exactly at the page boundary, so the same read succeeds.
  const Transfer whole = read_memory(self, word(pages + 4092), buffer, 4);
  EXPECT_TRUE(whole.ok);
  EXPECT_EQ(kernel32("CloseHandle", {self}), 1u) << "closing the pseudo handle is harmless";
  munmap(pages, 8192);
}

// A list of writes: in order, stopping at the first entry that cannot be
// written whole, with that entry's own error and the count of entries before it.
TEST(SelfMemory, AListOfWritesStopsAtTheFirstEntryThatFails) {
  auto* pages = static_cast<std::int32_t*>(mmap(nullptr, 8192, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(pages, MAP_FAILED);
  const Word self = kernel32("GetCurrentProcess", {});
  const std::int32_t values[] = {11, 22, 33, 44};
  // Builds a write of values[value] to at; size defaults to 4, and a size of 0 makes an empty
  // entry.
  auto entry = [&](std::int32_t* at, int value, Word size = 4) {
    return platform::MemoryWrite{word(at), &values[value], size};
  };
  // 1024 ints of 4 bytes are 4096 bytes, so this is the first int of the second page.
  std::int32_t* second_page = pages + 1024;
  struct Case {
    const char* what;
    int protection;  // of the second page
    std::vector<platform::MemoryWrite> writes;
    bool ok;
    std::uint32_t error;
    std::size_t written;
    std::vector<std::int32_t> first_page;  // its first four numbers after the writes
  };
  // "third read-only": pages[0] and pages[1] are written, then the third entry hits the read-only
  // page, so written is 2 and 44 never reaches pages[2]. "second across the end": the entry at
  // 4094 is not writable whole, so written is 1 and 33 never reaches pages[1]. "empty entries": a
  // zero-size entry on the read-only page counts as written, giving 3.
  const Case cases[] = {
      {"all writable", PROT_READ | PROT_WRITE,
       {entry(pages, 0), entry(pages + 1, 1), entry(second_page, 2), entry(pages + 2, 3)}, true, 0, 4,
       {11, 22, 44, 0}},
      {"third read-only", PROT_READ,
       {entry(pages, 0), entry(pages + 1, 1), entry(second_page, 2), entry(pages + 2, 3)}, false,
       error::kPartialCopy, 2, {11, 22, 0, 0}},
      {"first unwritable", PROT_NONE, {entry(second_page, 0), entry(pages, 1)}, false, error::kPartialCopy, 0,
       {0, 0, 0, 0}},
      {"second across the end of writable memory", PROT_READ,
       {entry(pages, 0), {word(reinterpret_cast<char*>(second_page) - 2), &values[1], 4}, entry(pages + 1, 2)},
       false, error::kPartialCopy, 1, {11, 0, 0, 0}},
      {"empty entries in between", PROT_READ,
       {entry(pages, 0), entry(second_page, 1, 0), entry(pages + 1, 2)}, true, 0, 3, {11, 33, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The second page must be writable before its first int can be cleared; only then does the
    // case's protection go on.
    std::memset(pages, 0, 4096);
    ASSERT_EQ(mprotect(second_page, 4096, PROT_READ | PROT_WRITE), 0);
    second_page[0] = 0;
    ASSERT_EQ(mprotect(second_page, 4096, c.protection), 0);
    const ListWrite w = write_list(self, c.writes);
    EXPECT_EQ(w.ok, c.ok);
    EXPECT_EQ(w.error, c.error);
    EXPECT_EQ(w.written, c.written);
    // Only the first four ints are compared, since every case targets pages[0] to pages[2].
    EXPECT_EQ(std::vector<std::int32_t>(pages, pages + 4), c.first_page);
  }
  // More entries than one system call takes, each after the last: all go in,
  // in order (the later write to the same place is the one kept).
  ASSERT_EQ(mprotect(second_page, 4096, PROT_READ | PROT_WRITE), 0);
  // Entries 0 to 199 write their index into pages[0] to pages[199]. Entries 200 to 299 then
  // overwrite pages[0] to pages[99]. So pages[0] is 200, pages[99] is 299, pages[100] is 100 and
  // pages[199] is 199, which proves the entries went in order.
  std::vector<std::int32_t> many(300);
  std::vector<platform::MemoryWrite> writes;
  for (std::size_t i = 0; i < many.size(); ++i) {
    many[i] = static_cast<std::int32_t>(i);
    writes.push_back({word(pages + i % 200), &many[i], 4});
  }
  const ListWrite w = write_list(self, writes);
  EXPECT_TRUE(w.ok);
  EXPECT_EQ(w.written, 300u);
  EXPECT_EQ(pages[0], 200);
  EXPECT_EQ(pages[99], 299);
  EXPECT_EQ(pages[100], 100);
  EXPECT_EQ(pages[199], 199);
  munmap(pages, 8192);
}

TEST(SelfMemory, BadArgumentsFailWithoutTouchingMemory) {
  const Word self = kernel32("GetCurrentProcess", {});
  std::int32_t value = 0;
  // A null buffer fails with kNoAccess rather than a partial copy.
  EXPECT_EQ(read_memory(self, word(&value), nullptr, 4).error, error::kNoAccess);
  EXPECT_TRUE(read_memory(self, word(&value), &value, 0).ok) << "nothing to move is a success";
  // None of these words came from OpenProcess, so each must fail as an invalid handle.
  for (Word bad : {Word{0}, Word{4}, Word{0x1234}, Word{0xABCDEF00}}) {
    const Transfer r = read_memory(bad, word(&value), &value, 4);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, error::kInvalidHandle) << bad;
  }
  const std::int32_t one = 1;
  const std::vector<platform::MemoryWrite> writes = {{word(&value), &one, 4}};
  for (Word bad : {Word{0}, Word{4}, Word{0xABCDEF00}}) {
    const ListWrite w = write_list(bad, writes);
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.error, error::kInvalidHandle) << bad;
    EXPECT_EQ(w.written, 0u);
  }
  EXPECT_EQ(write_list(self, {{word(&value), nullptr, 4}}).error, error::kNoAccess);
  // The first entry is valid, but a later entry without bytes makes the whole list be refused:
  // written stays 0 and value is not set to 1.
  const ListWrite no_bytes_later = write_list(self, {{word(&value), &one, 4}, {word(&value), nullptr, 4}});
  EXPECT_EQ(no_bytes_later.error, error::kNoAccess);
  EXPECT_EQ(no_bytes_later.written, 0u) << "a list with an entry without bytes is refused before anything moves";
  EXPECT_TRUE(write_list(self, {}).ok) << "nothing to write is a success";
  // value was the target of every call above, so still being 0 proves that none of them wrote.
  EXPECT_EQ(value, 0) << "memory was touched";
}

TEST(GameGone, TransfersThroughAHandleOfAnEndedGameFail) {
  auto game = std::make_unique<game::StandInGame>();
  const std::uint32_t pid = game->pid();
  const std::uint32_t money = game->address_of("second") + 0x4;
  const Word process = open_process(pid);
  ASSERT_NE(process, 0u);
  // The game is killed after the handle was opened, so the handle outlives its process.
  game->kill();
  std::int32_t value = 0;
  const Transfer r = read_memory(process, money, &value, 4);
  EXPECT_FALSE(r.ok);
  // An ended process gets kProcessAborted, which tells it apart from an address that cannot be
  // copied.
  EXPECT_EQ(r.error, error::kProcessAborted);
  EXPECT_EQ(write_memory(process, money, &value, 4).error, error::kProcessAborted);
  const ListWrite w = write_list(process, {{money, &value, 4}});
  EXPECT_FALSE(w.ok);
  EXPECT_EQ(w.error, error::kProcessAborted);
  EXPECT_EQ(w.written, 0u);
  EXPECT_EQ(kernel32("CloseHandle", {process}), 1u);
  platform::set_last_error(0);
  // Once ended, the game's pid fails to open the same way as any process that does not exist.
  EXPECT_EQ(open_process(pid), 0u) << "the ended game cannot be opened";
  EXPECT_EQ(platform::last_error(), error::kInvalidParameter);
}

// Runs the check in a child process that has given up root, as another user
// would be; the kernel then refuses it the game's memory.
TEST_F(GameMemory, RefusedAccessIsToldApartFromMissingData) {
  const std::uint32_t money = game_.address_of("second") + 0x4;
  std::uint32_t target = game_.pid();
  // The address 0x400000 is used only with target 1; otherwise the game's money is used.
  if (geteuid() != 0) target = 1;  // not root: init belongs to someone else
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group ids are dropped before the user ids, because after giving up root the process
    // could no longer change its groups. Each exit code names the step that failed.
    if (geteuid() == 0 && (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)) _exit(10);
    const Word process = open_process(target);
    if (process == 0) _exit(11);
    std::int32_t value = 0;
    const Transfer r = read_memory(process, target == 1 ? 0x400000 : money, &value, 4);
    if (r.ok) _exit(12);
    // The list write must be refused with kAccessDenied as well. It is checked before the read's
    // error, so exit code 14 takes precedence over 13.
    if (write_list(process, {{target == 1 ? Word{0x400000} : money, &value, 4}}).error != error::kAccessDenied) _exit(14);
    _exit(r.error == error::kAccessDenied ? 0 : 13);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // Exit code 12 means the read went through: the kernel refused nothing here, so the test is
  // skipped instead of failed.
  if (WEXITSTATUS(status) == 12) GTEST_SKIP() << "this process may read the other's memory; nothing is refused here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not drop root, 11: could not open, 13: another error, 14: a list write not refused";
}

}  // namespace
