// SPDX-License-Identifier: GPL-3.0-or-later
// What a program hands the runtime: its header, its handler table and its
// start routine. Qt-free; the host implements the entries declared here.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// A handler receives the event's arguments (32-bit words, in order; it may
// ignore those it does not need) and may pass back a result.
using HandlerArgs = std::span<const std::int32_t>;
using Routine = std::function<std::optional<std::int64_t>(HandlerArgs)>;

// One routine of the program's handler table. The table is the program's
// "code base": a window template stores a handler as its position in this
// table (the routine offset), -1 meaning none.
struct HandlerEntry {
  std::string name;
  Routine routine;
};

// A runtime library: its unit types and commands. Defined by the host.
struct Library;

// One entry of the external function table: the library ("" : the default
// libraries, searched in order) and the function's name ("#n" names ordinal n).
struct ExternalFunctionName {
  std::string_view library;
  std::string_view function;
};

// The program header: thirteen fields, read once at start.
struct ProgramHeader {
  std::uint32_t build_kind = 3;
  std::uint32_t reserved = 0;
  std::uint32_t third_word = 0x17897;
  std::span<const HandlerEntry> code_base;        // the handler table
  std::span<const std::uint8_t> constants;         // texts, byte-sets, arrays of the program
  std::span<const std::uint8_t> templates;         // the window-template segment; empty: no windows
  std::vector<const Library*> libraries;           // runtime libraries, numbered from 1
  std::span<const ExternalFunctionName> external_functions;  // indexed as the program calls them
};

// The platform start-up: creates the application object and calls its
// initialisation, which calls start_routine and returns its result; then runs
// the exit processing (the shutdown) and gives the process exit code.
int run_application(int argc, char** argv, const ProgramHeader& header, int (*start_routine)());

// Entries of the runtime entry table that the start routine uses.
void initialize_runtime();                       // runtime_notify 6
void set_cleanup_routine(void (*routine)());     // runtime_notify 3
void load_start_window(std::uint32_t window_id);
void run_event_loop();

// The standard runtime libraries, numbered 1 to 5 as a program lists them:
// 1 the basic controls and the window, 2 TransLabel, 3 PageControl,
// 4 SuperBtn, 5 the hot-key commands.
const Library* standard_library(int number);

}  // namespace rt
