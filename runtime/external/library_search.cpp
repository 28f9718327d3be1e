// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/external/library_search.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace rt::external {
namespace {

// One entry of the search list. The constructor seeds the system libraries.
// register_external_library first removes any entry for the same library, so each library pointer
// appears at most once.
struct Registered {
  const platform::ExternalLibrary* library;
  LibraryPlace place;
};

// Slot of a loaded library. Its handle is its index plus one. Slots are never erased, so a handle
// stays valid. A slot with zero references stands for a freed library and is reused by the next
// load of that same library.
struct Module {
  const platform::ExternalLibrary* library = nullptr;
  int references = 0;
};

struct State {
  std::vector<Registered> registered;
  std::vector<Module> modules;
  ModuleCounts counts;
  std::function<void(std::string_view, bool)> observer;

  State() {
    for (const platform::ExternalLibrary* library : platform::system_libraries()) {
      registered.push_back({library, LibraryPlace::system});
    }
  }
};

// The function-local static builds State on first use, so the system libraries are registered
// before the first search.
State& state() {
  static State s;
  return s;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only a dot after the last '/' or '\' counts as an extension. For example, "lib.d/foo" becomes
// "lib.d/foo.dll", while "foo.DLL" is left unchanged.
std::string with_extension(std::string_view name) {
  std::string full(name);
  const std::size_t last_separator = name.find_last_of("/\\");
  const std::size_t start = last_separator == std::string_view::npos ? 0 : last_separator + 1;
  if (name.find('.', start) == std::string_view::npos) full += ".dll";
  return full;
}

// Returns the first match in registration order among entries of that place, comparing names
// without regard to ASCII case.
const platform::ExternalLibrary* find_registered(std::string_view name, LibraryPlace place) {
  for (const Registered& r : state().registered) {
    if (r.place == place && same_name(r.library->name, name)) return r.library;
  }
  return nullptr;
}

ModuleHandle load(const platform::ExternalLibrary* library) {
  State& s = state();
  // Matching by library alone, including freed slots, gives the same library the same handle every
  // time. For example, load, free, then load again returns handle 1 both times.
  auto it = std::find_if(s.modules.begin(), s.modules.end(), [&](const Module& m) { return m.library == library; });
  if (it == s.modules.end()) it = s.modules.insert(s.modules.end(), Module{library, 0});
  ++it->references;
  ++s.counts.loads;
  if (s.observer) s.observer(library->name, true);
  // The plus one keeps 0 free to mean no module.
  return static_cast<ModuleHandle>(it - s.modules.begin()) + 1;
}

}  // namespace

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

ModuleHandle load_library(std::string_view name) {
  const std::string file = with_extension(name);
  // A path is compared whole against the system entries only. The program-directory entries are
  // never tried for it.
  if (file.find(':') != std::string::npos) {
    const platform::ExternalLibrary* library = find_registered(file, LibraryPlace::system);
    return library == nullptr ? 0 : load(library);
  }
  // The program directory is searched before the system, so a library registered beside the
  // program shadows a system one of the same name.
  for (LibraryPlace place : {LibraryPlace::program_directory, LibraryPlace::system}) {
    if (const platform::ExternalLibrary* library = find_registered(file, place)) return load(library);
  }
  return 0;
}

void free_library(ModuleHandle module) {
  State& s = state();
  // Handle 0, an unknown handle, or an already freed module is ignored. It does not count as a
  // free and does not reach the observer.
  if (module == 0 || module > s.modules.size()) return;
  Module& m = s.modules[module - 1];
  if (m.references == 0) return;
  --m.references;
  ++s.counts.frees;
  if (s.observer) s.observer(m.library->name, false);
}

const platform::ExternalLibrary* library_of(ModuleHandle module) {
  State& s = state();
  // A freed module reads as no module, even though its slot remains.
  if (module == 0 || module > s.modules.size() || s.modules[module - 1].references == 0) return nullptr;
  return s.modules[module - 1].library;
}

const platform::ExternalRoutine* find_routine(ModuleHandle module, std::string_view function_name) {
  const platform::ExternalLibrary* library = library_of(module);
  if (library == nullptr) return nullptr;
  if (!function_name.empty() && function_name[0] == '#') {
    // The decimal number after '#', taken modulo 65536 as it goes.
    std::uint32_t number = 0;
    std::size_t digits = 0;
    for (char c : function_name.substr(1)) {
      if (c < '0' || c > '9') break;
      // Reducing at each step keeps the value in range. "#65537" gives 1 and "#12abc" gives 12,
      // since digits stop at the first non-digit.
      number = (number * 10 + static_cast<std::uint32_t>(c - '0')) % 65536;
      ++digits;
    }
    // "#" with no digits fails outright instead of falling back to a name lookup.
    if (digits == 0) return nullptr;
    const auto ordinal = static_cast<std::uint16_t>(number % 65536);
    for (const platform::ExternalRoutine& routine : library->routines) {
      // Routines with ordinal 0 are skipped, so "#0" and "#65536" find nothing.
      if (routine.ordinal != 0 && routine.ordinal == ordinal) return &routine;
    }
    return nullptr;
  }
  // Exported names are matched exactly, as GetProcAddress does.
  for (const platform::ExternalRoutine& routine : library->routines) {
    if (routine.name == function_name) return &routine;
  }
  return nullptr;
}

void register_external_library(const platform::ExternalLibrary* library, LibraryPlace place) {
  if (library == nullptr) return;
  // Registering again replaces the earlier place and moves the entry to the end of the search
  // order.
  unregister_external_library(library);
  state().registered.push_back({library, place});
}

void unregister_external_library(const platform::ExternalLibrary* library) {
  auto& registered = state().registered;
  // Modules already loaded keep their library, and library_of still returns it.
  std::erase_if(registered, [&](const Registered& r) { return r.library == library; });
}

ModuleCounts module_counts() { return state().counts; }

// The observer gets the library name with true on each load and false on each counted free. An
// empty function turns it off.
void set_module_observer(std::function<void(std::string_view, bool)> observer) {
  state().observer = std::move(observer);
}

}  // namespace rt::external
