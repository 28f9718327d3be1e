// SPDX-License-Identifier: GPL-3.0-or-later
// The file this program was loaded from. A program started by its path has
// it as /proc/self/exe; one started through the dynamic loader
// ("ld-linux-x86-64.so.2 veldaran3-trainer ...") has the loader there, and
// only the memory map names the program's own file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct ProgramFile {
  // As the memory map names it (resolved, without " (deleted)"); the same
  // text as readlink("/proc/self/exe") when the program was started by its
  // path.
  std::string path;
  // The file was removed or replaced since the program started: another
  // file, or none, now has its path.
  bool deleted = false;
};

// The file mapped at the program's first loaded segment (the first object
// the loader lists), from /proc/self/maps; nothing when it cannot be read.
std::optional<ProgramFile> program_file();

// The dynamic loader's own file, when this process was started by running
// the loader with the program as its argument: /proc/self/exe is then the
// loader, which is also among the objects it loaded. Nothing when the
// program was started by its path (or by any other program).
std::optional<ProgramFile> loader_that_started_this();

// Whether /proc/self/exe is `program`: it was started by its path.
bool started_by_its_path(const ProgramFile& program);

// The file of the mapping that holds `address` in `maps` (the text of a
// /proc/PID/maps); nothing when no file mapping holds it.
std::optional<ProgramFile> file_mapped_at(std::string_view maps, unsigned long address);

// The last element of `path`: the name the kernel gives a process that runs
// it, cut to the 15 bytes a process name holds.
std::string process_name_of(std::string_view path);

}  // namespace platform
