// SPDX-License-Identifier: GPL-3.0-or-later
// Binding of the external function table: when libraries are loaded and
// freed, where a named library is looked for, and the fatal errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win_types.h"
#include "runtime/api.h"
#include "runtime/external/external.h"
#include "runtime/fatal/fatal.h"
#include "tests/support/exit_status.h"

namespace {

using platform::ExternalLibrary;
using platform::ExternalRoutine;
using platform::Word;

// A global counter of fake routine bodies run, zeroed in SetUp. The fatal hook prints it, so a
// child process shows whether a routine ran before the error.
int fake_calls = 0;

Word add(std::span<const Word> a) {
  ++fake_calls;
  return a[0] + a[1];
}
// Returns a fixed value that the tests look for to tell which copy of a routine was bound.
Word marker(std::span<const Word>) {
  ++fake_calls;
  return 0x5EED;
}
Word message_box(std::span<const Word>) {
  ++fake_calls;
  return 1;
}

// Add is matched both by "#7" and by "#65543" (65536 + 7) below; the test with the wrong number of
// arguments breaks its 2.
constexpr ExternalRoutine kFakeRoutines[] = {{"Add", 7, 2, add}};
constexpr ExternalLibrary kFake{"Fake.dll", kFakeRoutines};
constexpr ExternalRoutine kUserRoutines[] = {{"MessageBoxA", 1, 4, message_box}};
constexpr ExternalLibrary kUser32{"User32.dll", kUserRoutines};
// Once registered beside the program, this StrToIntExA returns the marker instead of parsing,
// which shows this copy won over the system's.
constexpr ExternalRoutine kLocalShlwapiRoutines[] = {{"StrToIntExA", 1, 3, marker}};
constexpr ExternalLibrary kLocalShlwapi{"shlwapi.dll", kLocalShlwapiRoutines};
constexpr ExternalRoutine kLastRoutines[] = {{"OnlyInShell32", 1, 0, marker}};
// Written in capitals; the events show this registered spelling, while a search without it
// registered expects "Shell32.dll".
constexpr ExternalLibrary kLocalShell32{"SHELL32.DLL", kLastRoutines};
// The same routines as kFake under a full path; a lookup by full path in any case finds this entry
// alone.
constexpr ExternalLibrary kFullPath{"C:\\Games\\Kov3\\Fake.dll", kFakeRoutines};

// Every load (+) and free (-) of a module, in order.
class ExternalBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    // The observer adds "+name" or "-name" to events_ in the order modules are loaded and freed.
    // fake_calls is reset because it is shared by all tests.
    rt::external::set_module_observer([this](std::string_view library, bool loaded) {
      events_.push_back((loaded ? "+" : "-") + std::string(library));
    });
    fake_calls = 0;
  }
  void TearDown() override {
    // Shutdown runs while the test libraries are still registered; unregistering them afterwards
    // lets the next test start with none of them.
    rt::external::shutdown();
    rt::external::set_module_observer({});
    for (const ExternalLibrary* library : {&kFake, &kUser32, &kLocalShlwapi, &kLocalShell32, &kFullPath}) {
      rt::external::unregister_external_library(library);
    }
  }

  std::vector<std::string> events_;
};

TEST_F(ExternalBinding, TheFirstCallLoadsItsLibraryAndTheSecondLoadsNothing) {
  // An empty library name asks for a search of the default libraries.
  rt::external::initialize({{"", "GetCurrentProcess"}});
  EXPECT_TRUE(events_.empty()) << "nothing is loaded before the first call";
  // Module counts are compared as differences, since modules may already be live before the test.
  const int live = rt::external::module_counts().live();
  EXPECT_EQ(rt::call_external_function(0, {}), platform::win::kCurrentProcess);
  EXPECT_EQ(events_, std::vector<std::string>{"+Kernel32.dll"});
  EXPECT_EQ(rt::external::module_counts().live(), live + 1);
  const int loads = rt::external::module_counts().loads;
  EXPECT_EQ(rt::call_external_function(0, {}), platform::win::kCurrentProcess);
  EXPECT_EQ(rt::external::module_counts().loads, loads);
  EXPECT_EQ(events_.size(), 1u);
  rt::external::shutdown();
  EXPECT_EQ(rt::external::module_counts().live(), live) << "shutdown frees every module";
  EXPECT_EQ(events_.back(), "-Kernel32.dll");
}

TEST_F(ExternalBinding, DefaultLibrariesAreTriedInOrderAndEveryOneWithoutTheFunctionIsFreed) {
  rt::external::register_external_library(&kUser32);
  rt::external::register_external_library(&kLocalShell32, rt::external::LibraryPlace::program_directory);
  rt::external::initialize({{"", "MessageBoxA"}, {"", "OnlyInShell32"}});
  EXPECT_EQ(rt::call_external_function(0, {0, 0, 0, 0}), 1u);
  EXPECT_EQ(events_, (std::vector<std::string>{"+Kernel32.dll", "-Kernel32.dll", "+Gdi32.dll", "-Gdi32.dll",
                                               "+User32.dll"}));
  events_.clear();
  // The second function's search starts again from the first default library. User32 is loaded a
  // second time and that load freed, while the load kept for MessageBoxA stays, so shutdown frees
  // exactly two modules.
  EXPECT_EQ(rt::call_external_function(1, {}), 0x5EEDu);
  EXPECT_EQ(events_, (std::vector<std::string>{"+Kernel32.dll", "-Kernel32.dll", "+Gdi32.dll", "-Gdi32.dll",
                                               "+User32.dll", "-User32.dll", "+Advapi32.dll", "-Advapi32.dll",
                                               "+Mpr.dll", "-Mpr.dll", "+SHELL32.DLL"}));
  const rt::external::ModuleCounts counts = rt::external::module_counts();
  rt::external::shutdown();
  EXPECT_EQ(rt::external::module_counts().frees - counts.frees, 2) << "only the two suppliers stayed loaded";
}

TEST_F(ExternalBinding, ANamedLibraryIsMatchedWithoutRegardToCaseAndOrdinalsWork) {
  rt::external::register_external_library(&kFake);
  // "FAKE" gains ".dll", and 65543 reaches ordinal 7 because ordinals wrap at 65536.
  rt::external::initialize({{"fake.DLL", "Add"}, {"FAKE", "Add"}, {"Fake.dll", "#7"}, {"fake.dll", "#65543"}});
  EXPECT_EQ(rt::call_external_function(0, {2, 3}), 5u);
  EXPECT_EQ(rt::call_external_function(1, {20, 3}), 23u) << "a name without extension gets .dll";
  EXPECT_EQ(rt::call_external_function(2, {200, 3}), 203u);
  EXPECT_EQ(rt::call_external_function(3, {2000, 3}), 2003u) << "ordinals count modulo 65536";
  EXPECT_EQ(fake_calls, 4);
}

TEST_F(ExternalBinding, ALibraryBesideTheProgramWinsOverTheSystemsCopy) {
  rt::external::initialize({{"shlwapi.dll", "StrToIntExA"}});
  std::int32_t result = 0;
  // Without a registration the system's StrToIntExA parses the text into result and returns 1.
  EXPECT_EQ(rt::call_external_function(0, {reinterpret_cast<Word>("0x1b8c"), 1, reinterpret_cast<Word>(&result)}), 1u);
  EXPECT_EQ(result, 0x1B8C);
  // Shutdown between the two halves makes the second initialize bind again, now finding the
  // registered library.
  rt::external::shutdown();

  rt::external::register_external_library(&kLocalShlwapi, rt::external::LibraryPlace::program_directory);
  rt::external::initialize({{"shlwapi.dll", "StrToIntExA"}});
  EXPECT_EQ(rt::call_external_function(0, {reinterpret_cast<Word>("0x1b8c"), 1, reinterpret_cast<Word>(&result)}), 0x5EEDu);
}

TEST_F(ExternalBinding, AFullPathLoadsExactlyThatLibrary) {
  rt::external::register_external_library(&kFake);
  rt::external::register_external_library(&kFullPath);
  rt::external::initialize({{"c:\\games\\kov3\\fake.dll", "Add"}});
  EXPECT_EQ(rt::call_external_function(0, {1, 1}), 2u);
  // Only the full path is loaded, in its registered spelling, and Fake.dll is not loaded by name.
  EXPECT_EQ(events_, std::vector<std::string>{"+C:\\Games\\Kov3\\Fake.dll"});
}

TEST_F(ExternalBinding, TheLastErrorOfARoutineCanBeAskedFor) {
  rt::external::initialize({{"", "OpenProcess"}});
  // OpenProcess fails with process id 0 and returns 0; last_error then gives the error that call
  // left.
  EXPECT_EQ(rt::call_external_function(0, {platform::win::kProcessAllAccess, 0, 0}), 0u);
  EXPECT_EQ(rt::external::last_error(), platform::win::error::kInvalidParameter);
}

// The fatal errors end the process: each runs in a child, whose error box
// text goes to standard error together with the loads and frees it saw.
void print_box_and_events(std::vector<std::string>* events) {
  // The box is replaced by a print to standard error. It includes fake_calls, and events points at
  // the fixture's vector as copied into the child.
  rt::install_fatal_hooks({.suppress_events = {},
                           .show_box =
                               [events](const std::string& text) {
                                 std::string seen;
                                 for (const std::string& e : *events) seen += e + " ";
                                 std::fprintf(stderr, "EVENTS[%s] CALLS[%d] BOX[%s]", seen.c_str(), fake_calls, text.c_str());
                               },
                           .shutdown = {}});
}

// The loads and frees seen, then the box's text: matched as two texts, since
// the box's lines are apart and a regular expression's "." does not cross a
// line end on every system GoogleTest runs on.
::testing::Matcher<const std::string&> events_and_box(const std::string& events, const std::string& box) {
  // Two HasSubstr checks, so neither text depends on what lies between them.
  return ::testing::AllOf(::testing::HasSubstr("EVENTS[" + events + "]"), ::testing::HasSubstr(box));
}

TEST_F(ExternalBinding, AFunctionNoDefaultLibraryHasIsFatal) {
  // With User32 not registered here, the search loads and frees each default library in turn, then
  // ends fatally.
  EXPECT_EXIT(
      {
        print_box_and_events(&events_);
        rt::external::initialize({{"", "NoSuchFunction"}});
        rt::call_external_function(0, {});
      },
      ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne),
      events_and_box("+Kernel32.dll -Kernel32.dll +Gdi32.dll -Gdi32.dll +Advapi32.dll -Advapi32.dll +Mpr.dll "
                     "-Mpr.dll +Shell32.dll -Shell32.dll ",
                     "错误信息：无法找到指定DLL库文件中的输出命令“NoSuchFunction”"));
}

TEST_F(ExternalBinding, AMissingLibraryOrFunctionOfANamedLibraryIsFatal) {
  EXPECT_EXIT(
      {
        print_box_and_events(&events_);
        rt::external::initialize({{"nosuch.dll", "StrToIntExA"}});
        rt::call_external_function(0, {});
      },
      ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne),
      events_and_box("", "错误信息：无法找到指定DLL库文件“nosuch.dll”中的输出命令“StrToIntExA”"));
  // An existing library that lacks the function is loaded and freed before the error; a missing
  // library, as above, shows no events at all.
  EXPECT_EXIT(
      {
        print_box_and_events(&events_);
        rt::external::initialize({{"shlwapi.dll", "StrToIntExW"}});
        rt::call_external_function(0, {});
      },
      ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne),
      events_and_box("+shlwapi.dll -shlwapi.dll ", "无法找到指定DLL库文件“shlwapi.dll”中的输出命令“StrToIntExW”"));
  // A plain string given to EXPECT_EXIT is a regular expression, so each backslash of the path is
  // doubled in the pattern.
  EXPECT_EXIT(
      {
        print_box_and_events(&events_);
        rt::external::initialize({{"C:\\Windows\\System32\\shlwapi.dll", "StrToIntExA"}});
        rt::call_external_function(0, {});
      },
      ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne),
      "无法找到指定DLL库文件“C:\\\\Windows\\\\System32\\\\shlwapi.dll”中的输出命令");
}

TEST_F(ExternalBinding, ACallWithTheWrongNumberOfArgumentsIsError6AndTheRoutineDoesNotRun) {
  rt::external::register_external_library(&kFake);
  for (int count : {1, 3}) {
    // The child exits on its first wrong call: with count 1 the three-word call never runs.
    // CALLS[0] shows that add did not run, and the brackets are escaped because the text is a
    // regular expression.
    EXPECT_EXIT(
        {
          print_box_and_events(&events_);
          rt::external::initialize({{"Fake.dll", "Add"}});
          if (count == 1) rt::call_external_function(0, {1});
          rt::call_external_function(0, {1, 2, 3});
        },
        ::testing::ExitedWithCode(test_support::kStatusOfExitMinusOne),
        "CALLS\\[0\\] BOX\\[运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈错误");
  }
}

}  // namespace
