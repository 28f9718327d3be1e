// SPDX-License-Identifier: GPL-3.0-or-later
// A program made up by a test for the runtime: its windows (written into a
// template segment with the segment writer), its handler table and the
// runtime libraries it uses. The segment and the table live as long as the
// program, since the header only points at them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/format/segment.h"
#include "runtime/program.h"

namespace test_support {

struct FakeProgram {
  std::vector<rt::format::WindowTemplate> windows;
  std::vector<rt::HandlerEntry> handlers;
  std::vector<const rt::Library*> libraries;
  std::vector<std::uint8_t> segment;  // written from `windows`; kept as given when there are none
  rt::ProgramHeader header;

  // Adds a handler and gives its index in the table.
  std::uint32_t handler(const std::string& name, rt::Routine routine);
  // Writes the segment and fills the header.
  const rt::ProgramHeader& build();
};

// Resets the runtime and starts it on `header`, as a program's start routine
// does; no window is loaded yet.
void start_runtime(const rt::ProgramHeader& header);

}  // namespace test_support
