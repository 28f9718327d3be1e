// SPDX-License-Identifier: GPL-3.0-or-later
// The five standard runtime libraries, in the order a program lists them:
// 1 the window and the basic controls, 2 TransLabel, 3 PageControl,
// 4 SuperBtn, 5 the hot-key commands (no unit types).
#include <array>

#include "runtime/controls/control_types.h"
#include "runtime/host/library.h"
#include "runtime/host/window_unit.h"
#include "runtime/hotkeys/hot_keys.h"
#include "runtime/program.h"
#include "runtime/user32/user32.h"

namespace rt {
namespace {

std::array<Library, 5> build_libraries() {
  std::array<Library, 5> libraries;
  libraries[0].name = "basic";
  libraries[0].unit_types.push_back(window_unit_type());
  // The basic library brings the message boxes of "User32.dll" along.
  libraries[0].notify = [](int request) {
    if (request == kLibraryStarting) user32::register_library();
    if (request == kLibraryEnding) user32::unregister_library();
  };
  libraries[1].name = "TransLabel";
  libraries[2].name = "PageControl";
  libraries[3].name = "SuperBtn";
  libraries[4].name = "hot keys";
  // Told at shutdown, the hot-key library gives every key back to the system.
  libraries[4].notify = hotkeys::library_notify;
  for (UnitType& type : library1_types()) libraries[0].unit_types.push_back(std::move(type));
  libraries[1].unit_types = library2_types();
  libraries[2].unit_types = library3_types();
  libraries[3].unit_types = library4_types();
  return libraries;
}

}  // namespace

const Library* standard_library(int number) {
  static const std::array<Library, 5> libraries = build_libraries();
  if (number < 1 || number > static_cast<int>(libraries.size())) return nullptr;
  return &libraries[static_cast<std::size_t>(number - 1)];
}

}  // namespace rt
