// SPDX-License-Identifier: GPL-3.0-or-later
// The external function table and rt::call_external_function.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/api.h"
#include "runtime/external/external.h"
#include "runtime/external/library_search.h"
#include "runtime/fatal/fatal.h"

namespace rt {
namespace external {
namespace {

constexpr std::string_view kDefaultLibraries[] = {"Kernel32.dll", "Gdi32.dll", "User32.dll",
                                                  "Advapi32.dll", "Mpr.dll",   "Shell32.dll"};

// The four slots of one table entry; routine and module stay empty until the
// first call binds the entry.
struct Entry {
  std::string library;
  std::string function;
  const platform::ExternalRoutine* routine = nullptr;
  ModuleHandle module = 0;
};

std::vector<Entry>& table() {
  static std::vector<Entry> entries;
  return entries;
}

std::string with_placeholders(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string text;
  auto value = values.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern.substr(i, 2) == "%s" && value != values.end()) {
      text += *value++;
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

[[noreturn]] void cannot_bind(const Entry& entry) {
  if (entry.library.empty()) {
    fatal_error(0, with_placeholders("无法找到指定DLL库文件中的输出命令“%s”", {entry.function}));
  }
  fatal_error(0, with_placeholders("无法找到指定DLL库文件“%s”中的输出命令“%s”", {entry.library, entry.function}));
}

const platform::ExternalRoutine& bind(Entry& entry) {
  if (entry.routine != nullptr) return *entry.routine;
  if (entry.library.empty()) {
    // Each default library is loaded in turn; one that lacks the function is
    // freed again before the next is tried, so only the supplier stays loaded.
    for (std::string_view library : kDefaultLibraries) {
      const ModuleHandle module = load_library(library);
      if (module == 0) continue;
      if (const platform::ExternalRoutine* routine = find_routine(module, entry.function)) {
        entry.routine = routine;
        entry.module = module;
        return *routine;
      }
      free_library(module);
    }
  } else {
    const ModuleHandle module = load_library(entry.library);
    if (module != 0) {
      if (const platform::ExternalRoutine* routine = find_routine(module, entry.function)) {
        entry.routine = routine;
        entry.module = module;
        return *routine;
      }
      free_library(module);
    }
  }
  cannot_bind(entry);
}

}  // namespace

void initialize(std::span<const ExternalFunctionName> functions) {
  shutdown();
  std::vector<Entry>& entries = table();
  for (const ExternalFunctionName& name : functions) {
    entries.push_back({std::string(name.library), std::string(name.function)});
  }
}

void initialize(std::initializer_list<ExternalFunctionName> functions) {
  initialize(std::span<const ExternalFunctionName>(functions.begin(), functions.size()));
}

void shutdown() {
  for (Entry& entry : table()) free_library(entry.module);
  table().clear();
}

std::uint32_t last_error() { return platform::last_error(); }

}  // namespace external

Word call_external_function(int index, std::initializer_list<Word> args) {
  std::vector<external::Entry>& entries = external::table();
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
    external::cannot_bind(external::Entry{"", "#" + std::to_string(index)});
  }
  const platform::ExternalRoutine& routine = external::bind(entries[static_cast<std::size_t>(index)]);
  // The routine must consume exactly the arguments given. The check comes
  // before the call: a routine given too few words would read past them.
  if (routine.argument_count != static_cast<int>(args.size())) raise_runtime_error(6);
  return routine.call(std::span<const Word>(args.begin(), args.size()));
}

}  // namespace rt
