// SPDX-License-Identifier: GPL-3.0-or-later
// Where an install puts the trainer's guide, as the help text tells the
// player: each system has its own folders for documentation.
#pragma once

#include <string>

namespace platform {

struct GuideLocation {
  // The guide's page inside the folder the trainer is installed in.
  std::string page_in_install;
  // The folder the system's package of the trainer puts it in.
  std::string package_folder;
  // What that package is called.
  std::string package_kind;
};

GuideLocation guide_location();

}  // namespace platform
