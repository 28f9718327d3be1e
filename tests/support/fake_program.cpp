// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fake_program.h"

#include "runtime/host/runtime.h"

namespace test_support {

// The returned index is the new entry's position in the table, so the first handler added gets 0.
// Entries are only ever appended, so an index stays valid.
std::uint32_t FakeProgram::handler(const std::string& name, rt::Routine routine) {
  handlers.push_back({name, std::move(routine)});
  return static_cast<std::uint32_t>(handlers.size() - 1);
}

const rt::ProgramHeader& FakeProgram::build() {
  // With no windows the segment is kept as the caller set it, so a test can supply raw segment
  // bytes.
  if (!windows.empty()) {
    rt::format::Segment s;
    s.windows = windows;
    segment = rt::format::write_segment(s);
  }
  // Cleared first so that no field from an earlier build survives.
  header = {};
  header.code_base = handlers;
  header.templates = segment;
  header.libraries = libraries;
  return header;
}

void start_runtime(const rt::ProgramHeader& header) {
  rt::Runtime& runtime = rt::Runtime::instance();
  runtime.reset();
  runtime.set_header(header);
  runtime.initialize();
}

}  // namespace test_support
